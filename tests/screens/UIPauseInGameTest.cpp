/*
 * Tests the real pause screen inside a running day: its tabs, switches, give-up confirmation and
 * item information. The fixture pauses a fresh run and waits until the screen is open, so each
 * test begins with time stopped and the buttons ready. From there the tests press buttons by path
 * or use the back key, wait for the screen to open or hide, and compare the run state with what is
 * shown.
 */
#include "EndDayWorld.h"

#include "game/GameManager.h"
#include "platform/Time.h"
#include "screens/PopupInfoItem.h"

class UIPauseInGameTest : public EndDayWorld {
protected:
    // The base class is already constructed here, so its world and manager can be used. The wait
    // matters because a screen that is still opening refuses the back key.
    UIPauseInGameTest() {
        world.StartRun();
        manager->PauseGame();
        Seconds(UIBase::SHOW_SECONDS);
    }
};

TEST_F(UIPauseInGameTest, PausingStopsTheDayAndResumingRestartsIt) {
    ASSERT_TRUE(pause().IsShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world.run().State, GameState::Pause);
    const int left = world.run().timeLeft;
    // Two seconds of real time pass while the time scale is 0, so a countdown driven by real time
    // would show up as a change.
    Seconds(2.0f);
    EXPECT_EQ(world.run().timeLeft, left) << "the countdown stands still";
    EXPECT_EQ(Text("UIPauseInGame/Header/txtDay"), "DAY 1");

    ASSERT_TRUE(Press("UIPauseInGame/btnContinue"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause().IsShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
}

TEST_F(UIPauseInGameTest, BothTabsShowTheirPanel) {
    EXPECT_TRUE(Shown("UIPauseInGame/ItemPanel"));
    EXPECT_NE(pause().inventory->lstWeaponSlot[0]->weapon(), nullptr) << "the start weapon";
    ASSERT_TRUE(Press("UIPauseInGame/tabStats"));
    EXPECT_TRUE(Shown("UIPauseInGame/StatsPanel"));
    EXPECT_FALSE(Shown("UIPauseInGame/ItemPanel"));
    // The label shows whole points, so the stat is cut to an integer before the comparison.
    const int maxHp = static_cast<int>(world.stats().MaxHP.Value());
    EXPECT_EQ(Text("UIPauseInGame/StatsPanel/StatHp/txtCount"), std::to_string(maxHp));
    ASSERT_TRUE(Press("UIPauseInGame/tabItem"));
    EXPECT_TRUE(Shown("UIPauseInGame/ItemPanel"));
}

TEST_F(UIPauseInGameTest, SwitchesFollowTheSettings) {
    // Both directions are compared with the value read first, so the test holds whichever way the
    // music setting starts.
    const bool music = world.player().GetMusicSetting();
    EXPECT_EQ(Shown("UIPauseInGame/btnMusic/iconOff"), !music);
    ASSERT_TRUE(Press("UIPauseInGame/btnMusic"));
    EXPECT_EQ(world.player().GetMusicSetting(), !music);
    EXPECT_EQ(Shown("UIPauseInGame/btnMusic/iconOff"), music);
    ASSERT_TRUE(Press("UIPauseInGame/btnSound"));
    ASSERT_TRUE(Press("UIPauseInGame/btnVibrate"));
    EXPECT_EQ(Shown("UIPauseInGame/btnSound/iconOff"), !world.player().GetSoundSetting());
    EXPECT_EQ(Shown("UIPauseInGame/btnVibrate/iconOff"), !world.player().GetVibrateSetting());
}

TEST_F(UIPauseInGameTest, GivingUpEndsTheRunOnlyOnceTheScreenHasClosed) {
    // The quit button exists but sits in a closed confirmation, so the press must report failure.
    EXPECT_FALSE(Press("UIPauseInGame/PopupConfirm/panel/btnQuit")) << "asks first";
    ASSERT_TRUE(Press("UIPauseInGame/btnGiveUp"));
    ASSERT_TRUE(Press("UIPauseInGame/PopupConfirm/panel/btnReturn"));
    EXPECT_FALSE(Shown("UIPauseInGame/PopupConfirm"));
    EXPECT_FALSE(world.run().RunEnded());

    ASSERT_TRUE(Press("UIPauseInGame/btnGiveUp"));
    ASSERT_TRUE(Press("UIPauseInGame/PopupConfirm/panel/btnQuit"));
    // Quitting only starts the closing animation, and the run ends when that is done. Ending it at
    // once would fail here.
    EXPECT_FALSE(world.run().RunEnded()) << "still closing";
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause().IsShown());
    EXPECT_TRUE(world.run().RunEnded());
    // The run is over although its state still reads Pause, so RunEnded and State have to be
    // checked separately.
    EXPECT_EQ(world.run().State, GameState::Pause);
}

TEST_F(UIPauseInGameTest, InformationHereDescribesButNeverSells) {
    ASSERT_TRUE(Press("UIPauseInGame/ItemPanel/WeaponSlot0"));
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Shown("UIPauseInGame/PopupInfoItem"));
    EXPECT_FALSE(Shown("UIPauseInGame/PopupInfoItem/panel/btnSell"));
    // The pause and end-of-day screens each own a popup of this name, so the one on the other
    // screen must stay closed.
    EXPECT_FALSE(Shown("UIEndDay/PopupInfoItem"));

    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(Shown("UIPauseInGame/PopupInfoItem"));
    EXPECT_TRUE(pause().IsShown()) << "the back key closes the top screen only";
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause().IsShown());
}

TEST_F(UIPauseInGameTest, InformationPrefersTheEndOfDayScreen) {
    const auto weapon = inventory().lstOwnedWeapon[0];
    Press("UIPauseInGame/btnContinue");
    Seconds(UIBase::HIDE_SECONDS);
    manager->EndWave();
    Seconds(UIBase::SHOW_SECONDS);
    manager->ShowInfoItem(weapon, true);
    EXPECT_TRUE(endDay().popupInfoItem->IsShown());
    EXPECT_FALSE(pause().popupInfoItem->IsShown());
}

TEST_F(UIPauseInGameTest, ClosingWithTheInformationOpenLeavesNoScreenBehind) {
    ASSERT_TRUE(Press("UIPauseInGame/ItemPanel/WeaponSlot0"));
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Press("UIPauseInGame/btnContinue"));
    Seconds(UIBase::HIDE_SECONDS);
    // The information popup was on top when its parent closed, and both must leave the list. A
    // leftover entry would receive the next back press, and the game would not pause.
    EXPECT_TRUE(manager->currentGameUI().empty());
    Back();
    EXPECT_TRUE(pause().IsShown()) << "the back key pauses again";
}
