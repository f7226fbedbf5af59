/*
 * Plays the home, pause, end-of-day and controls screens with injected pad buttons and checks
 * where the focus lands and what a confirm or back press does. Pad sends a press through the
 * engine's input, Focused reads the canvas's answer, and waits in between let screens and card
 * rolls finish. Some tests open a widget with a direct canvas press and use the pad from there.
 */
#include "EndDayWorld.h"

#include <string>

#include "game/GameManager.h"
#include "platform/ActionMap.h"
#include "platform/CanvasFit.h"
#include "platform/PadEvent.h"
#include "platform/Time.h"
#include "profile/ControlBindings.h"
#include "profile/DataPlayer.h"
#include "profile/ProfileHolder.h"
#include "screens/PopupInfoItem.h"
#include "screens/UIControls.h"
#include "screens/UIHomeSetting.h"

namespace {

// Screens played through the canvas's focus with a pad alone: every press is a pad button.
class PadPlayTest : public EndDayWorld {
protected:
    // Down and up get a frame each, so the game sees a complete press and a second call counts as
    // a new one.
    void Pad(const char* button) {
        Input& input = world.engine().input();
        input.InjectPadButton(KeyPhase::Down, 0, button);
        world.Step();
        input.InjectPadButton(KeyPhase::Up, 0, button);
        world.Step();
    }
    // The focused button as "parent/name", or empty when nothing can be focused.
    std::string Focused() {
        // The parent's name is put in front because many screens have buttons of the same name,
        // such as btnClose.
        UiButton* button = canvas->focus().Focused();
        if (button == nullptr) return "";
        const Transform* parent = button->transform().parent();
        return (parent != nullptr ? parent->gameObject().name() + "/" : std::string()) +
               button->gameObject().name();
    }
    UIControls& controls() {
        return *dynamic_cast<UIControls*>(
            dynamic_cast<UIHomeSetting*>(manager->uIHomeSetting)->controlsScreen);
    }
    const ControlBindings& bindings() { return ProfileHolder::Instance()->PLayerData().controlBindings; }
    // Past the loading screen, whose cover leaves nothing to focus.
    void StartRun() {
        world.LaunchHome();
        world.run().StartGame(false);
        Seconds(UIBase::SHOW_SECONDS);
    }
    // Hides the helper of the same name in the base class, so that the run begins by way of the
    // home screen. The shop is filled again once the purse is set, and that new roll is waited
    // out.
    void StartRunAndEndDay(int coins) {
        StartRun();
        EndDay();
        SetCoins(coins);
        endDay().InitItem();
        Seconds(ROLL_SECONDS);
    }
    void OpenControls() {
        world.LaunchHome();
        OpenFully(*manager->uIHomeSetting);
        OpenFully(controls());
    }
};

TEST_F(PadPlayTest, HomeFocusStartsOnPlay) {
    world.LaunchHome();
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_EQ(Focused(), "UiHome/btnPlay");
}

// With nothing marked the focus took the top-left button, the pause screen's Items tab: the
// player's confirm stayed on the pause screen and the day stood still.
TEST_F(PadPlayTest, StartPausesAndConfirmResumes) {
    StartRun();
    Pad("start");
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(pause().IsShown());
    EXPECT_EQ(Focused(), "UIPauseInGame/btnContinue");
    Pad("a");
    Pad("a");
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause().IsShown());
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    // A hidden pause screen is not enough: the clock must run at full speed again.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PadPlayTest, StartPressedAgainResumes) {
    StartRun();
    Pad("start");
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(pause().IsShown());
    Pad("start");
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause().IsShown());
    EXPECT_EQ(world.run().State, GameState::Gameplay);
}

TEST_F(PadPlayTest, SkillTabFocusStartsOnTheFirstCardOnceItHasRolledIn) {
    StartRun();
    // One level gained means one choice pending at the end of the day, so a single chosen card
    // must empty the list.
    skills().LevelUp();
    EndDay();
    Seconds(ROLL_SECONDS);
    EXPECT_EQ(Focused(), "SkillSlot0/btnSelect");
    Pad("a");
    Pad("a");
    EXPECT_TRUE(skills().LstPendingUpgrade().empty()) << "the confirm chose the first card";
}

TEST_F(PadPlayTest, ShopFocusStartsOnContinue) {
    StartRunAndEndDay(100);
    EXPECT_EQ(Focused(), "UIEndDay/btnContinue");
}

TEST_F(PadPlayTest, ConfirmOnAnOwnedWeaponOffersItsMergeWithAnEqualOne) {
    StartRunAndEndDay(0);
    // Slot 2 is opened and its equal lies in slot 0. Merging removes the one in slot 0, so the
    // sword moves from 1 to 0 and the opened dagger from 2 to 1, now with two stars.
    SetWeapons({NewWeapon("Dagger", 1), NewWeapon("Wooden_Sword"), NewWeapon("Dagger", 1)});
    ASSERT_TRUE(Press(WeaponSlotPath(2)));
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Shown("UIEndDay/PopupInfoItem/panel/btnMerge"));
    Pad("dpdown");
    EXPECT_EQ(Focused(), "PopupInfoItem/btnClose") << "selling and merging are never a first press";
    Pad("dpdown");
    EXPECT_EQ(Focused(), "panel/btnMerge");
    Pad("a");
    Seconds(UIBase::HIDE_SECONDS);
    ASSERT_EQ(inventory().lstOwnedWeapon.size(), 2u);
    EXPECT_EQ(inventory().lstOwnedWeapon[0]->ID, "Wooden_Sword");
    const WeaponConfig& merged = *inventory().lstOwnedWeapon[1];
    EXPECT_EQ(merged.ID, "Dagger") << "the merged weapon keeps the shown one's place";
    EXPECT_EQ(merged.stars, 2) << "the two merge into one with a star more";

    // Slot 0 now holds the sword, which has no equal left, so only selling is offered.
    ASSERT_TRUE(Press(WeaponSlotPath(0)));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_FALSE(Shown("UIEndDay/PopupInfoItem/panel/btnMerge")) << "no equal weapon, no merge";
    EXPECT_TRUE(Shown("UIEndDay/PopupInfoItem/panel/btnSell"));
}

TEST_F(PadPlayTest, ControlsPageFitsTheCanvas) {
    OpenControls();
    // Brings the layout up to date first, as the rectangles read below come from it.
    canvas->UpdateLayout();
    for (const char* path : {"UIControls/btnClose", "UIControls/btnReset", "UIControls/btnDone"}) {
        const Rect r = Find(path)->GetComponent<RectTransform>()->rect();
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= CanvasFit::CANVAS_WIDTH &&
                    r.yMax() <= CanvasFit::CANVAS_HEIGHT)
            << path << " reaches outside the canvas";
    }
}

TEST_F(PadPlayTest, ThePadsBackButtonCancelsACaptureAndBindsNothing) {
    OpenControls();
    // A copy, because bindings() returns a reference to the live profile and would change along
    // with it.
    const ControlBindings before = bindings();
    ASSERT_TRUE(Press("UIControls/row_pause/pad"));
    ASSERT_TRUE(controls().capturing());
    Pad("b");
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(controls().capturing());
    EXPECT_TRUE(controls().IsShown()) << "the back press that cancels does not also close the page";
    // The back button must neither be added to pause nor be taken away from its own action.
    EXPECT_EQ(bindings().Of(ControlBindings::PAUSE).padButtons, before.Of(ControlBindings::PAUSE).padButtons);
    EXPECT_EQ(bindings().Of(ActionMap::BACK).padButtons, before.Of(ActionMap::BACK).padButtons);

    // The same row is captured again with an ordinary button. The list must then hold just that
    // one, so a capture replaces the earlier pad buttons.
    ASSERT_TRUE(Press("UIControls/row_pause/pad"));
    Pad("y");
    EXPECT_EQ(bindings().Of(ControlBindings::PAUSE).padButtons, (std::vector<std::string>{"y"}));

    ASSERT_TRUE(Press("UIControls/row_pause/key0"));
    // Sent by hand because Pad injects pad buttons only. Unlike the pad's back button, this key is
    // taken as the new binding and does not cancel the capture.
    world.engine().input().InjectKey(KeyPhase::Down, "escape");
    world.Step();
    world.engine().input().InjectKey(KeyPhase::Up, "escape");
    world.Step();
    EXPECT_EQ(bindings().Of(ControlBindings::PAUSE).keys.front(), "escape") << "Escape stays bindable";
}

}  // namespace
