/*
 * Checks that buttons, screens, cards and chests start the right clip at the right moment. The
 * tests act through the same presses and manager calls as the other screen tests, then read a
 * clip's count through Playing. That count has to be read close to the event, so most waits come
 * before the action or after the check. NextSoundWindow is called where an earlier sound could get
 * in the way of the one being checked.
 */
#include "EndDayWorld.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "screens/CommonButton.h"
#include "screens/SkillSlot.h"
#include "screens/UIChest.h"
#include "screens/UIInGame.h"
#include "screens/UIPopupOpenChest.h"
#include "screens/UiHome.h"

namespace {

// How many of the object's own components are click sounds.
size_t ClickSounds(const GameObject& object) {
    // Looks at the object's own components and not at its children, so a nested button is counted
    // for itself alone. Each successful cast adds 1.
    size_t count = 0;
    for (const auto& component : object.components())
        count += dynamic_cast<const CommonButton*>(component.get()) != nullptr;
    return count;
}

class ScreenSoundsTest : public EndDayWorld {
protected:
    int Playing(const std::string& clip) { return world.Playing(clip); }
    // Steps until the card has settled, then reports whether it made the settling sound on that frame.
    template <class Card>
    int SettleSound(const Card& card) {
        // The limit of 600 frames ends the loop even if a card never settles. A card that is not
        // rolling gets no frame at all.
        for (int i = 0; i < 600 && card.IsRolling(); ++i) world.Step();
        return Playing("revicedItemSfx");
    }
};

TEST_F(ScreenSoundsTest, EveryButtonClicks) {
    StartRunAndEndDay(1000, 1);
    std::vector<UiButton*> buttons;
    world.scene().FindObjectsOfType(buttons);
    // Guards against an empty search, with which the loop below would pass without checking
    // anything.
    ASSERT_GT(buttons.size(), 50u);
    for (const UiButton* button : buttons) {
        // Exactly one is wanted: 0 would leave the button silent, and 2 would click twice for one
        // press.
        EXPECT_EQ(ClickSounds(button->gameObject()), 1u) << button->gameObject().name();
    }
}

TEST_F(ScreenSoundsTest, PressingAButtonClicksOnce) {
    // Marks a returning player, so the launch ends on the home screen where the button is.
    world.engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    LaunchPastOverlays();
    Seconds(UIBase::SHOW_SECONDS + UiHome::DELAY_SECONDS);
    ASSERT_TRUE(canvas->Press("UiHome/btnSetting"));
    EXPECT_EQ(Playing("buttonSfx"), 1);
}

// Both screens with the switches silence the music on their first press and bring it back on the second.
TEST_F(ScreenSoundsTest, TheMusicSwitchOfEitherScreenMutesBothChannels) {
    // The cases run in order in one world. Each toggle is pressed twice, so the second case starts
    // with the music on again.
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* toggle;
    };
    const std::vector<Case> cases = {
        {"home settings",
         [this] {
             ASSERT_TRUE(Press("UiHome/btnSetting"));
             Seconds(UIBase::SHOW_SECONDS);
         },
         "UIHomeSetting/toggleMusic"},
        {"pause screen",
         [this] {
             world.run().StartGame(false);
             manager->PauseGame();
             Seconds(UIBase::SHOW_SECONDS);
         },
         "UIPauseInGame/btnMusic"},
    };
    world.engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    // Set before the launch, because the launch ends on the home screen.
    world.sound().musicHome =
        std::make_shared<const AudioClip>("home", std::vector<float>(AudioClip::SAMPLE_RATE));
    LaunchPastOverlays();
    Seconds(UIBase::SHOW_SECONDS + UiHome::DELAY_SECONDS);
    SoundManager& sound = world.sound();
    for (const Case& c : cases) {
        c.open();
        ASSERT_TRUE(Press(c.toggle)) << c.what;
        // Both channels must be muted here, and below neither may be, so a switch that reaches
        // only one of them fails.
        EXPECT_TRUE(sound.music_1->mute() && sound.music_2->mute()) << c.what;
        ASSERT_TRUE(Press(c.toggle)) << c.what;
        EXPECT_FALSE(sound.music_1->mute() || sound.music_2->mute()) << c.what;
    }
}

TEST_F(ScreenSoundsTest, EachScreenMomentStartsItsClip) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {"the run is won", [this] { manager->ShowPopupWin(); }, "winSfx"},
        {"the run is lost", [this] { manager->ShowPopupLose(); }, "loseSfx"},
        {"the lost run's coins are multiplied",
         [this] {
             manager->ShowPopupLose();
             Seconds(UIBase::SHOW_SECONDS);
             manager->SetTester(true);
             // Opening the popup and waiting come first within this case, so a new sound window is
             // begun again just before the press.
             world.NextSoundWindow();
             ASSERT_TRUE(Press("UIPopupLose/btnReward"));
         },
         "coinMultiSfx"},
        {"coins fly to the counter",
         [this] { manager->PlayFxCoin(canvas->FindObject("UiHome")->GetComponent<RectTransform>()); },
         "coinMultiSfx"},
        {"a boss day is announced", [this] { manager->uIInGame->Warning(1.0f); }, "warningSfx"},
    };
    world.StartRun();
    for (const Case& c : cases) {
        world.NextSoundWindow();
        // The check is on the increase, so a clip still counted from an earlier case does no harm;
        // two of the cases share coinMultiSfx.
        const int before = Playing(c.clip);
        c.act();
        EXPECT_EQ(Playing(c.clip), before + 1) << c.what;
        // Gives the screens and sounds of this case time to pass before the next one.
        Seconds(3.0f);
    }
}

TEST_F(ScreenSoundsTest, ShopCardsSoundWhenTheirSpinSettlesOnly) {
    StartRunAndEndDay(1000);
    Seconds(1.0f);
    Offer(0, NewItem("Dice"));
    EXPECT_EQ(Playing("revicedItemSfx"), 0) << "a card shown at once stays quiet";
    // The reroll starts a spin, and the sound is expected only when it ends: 0 right after the
    // press, 1 on the settling frame.
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnReroll"));
    EXPECT_EQ(Playing("revicedItemSfx"), 0);
    EXPECT_EQ(SettleSound(*endDay().lstShopSlot[0]), 1);
}

TEST_F(ScreenSoundsTest, SkillCardsSoundWhenTheySettleAndWhenChosen) {
    StartRunAndEndDay(0, 1);
    SkillSlot& card = *endDay().lstSkillSlot[1];
    Seconds(1.0f);
    // Starts the card again with the skill it already has, so the roll begins at a known moment
    // and its settling can be caught.
    card.InitUI(card.cachedSkill);
    EXPECT_EQ(SettleSound(card), 1);
    world.NextSoundWindow();
    ASSERT_TRUE(Press("UIEndDay/SkillSlot1/btnSelect"));
    EXPECT_EQ(Playing("upgradeSfx"), 1);
}

TEST_F(ScreenSoundsTest, AChestSoundsAsItsLidComesOff) {
    world.StartRun();
    auto& popup = *dynamic_cast<UIPopupOpenChest*>(manager->popupOpenChest);
    manager->OpenPopupOpenChest(TypeChest::Wooden);
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Press("UIPopupOpenChest/panel/btnOpen"));
    // Stays -1 if the lid never comes off, which differs from 0, a lid that comes off in silence.
    int heardAtLid = -1;
    // The handler reads the count inside the signal, at the very moment the lid comes off. It is
    // connected after the press but before any time passes, so the signal cannot be missed.
    popup.currentChest->OnOpenChest.Connect([&] { heardAtLid = Playing("openChestSfx"); });
    EXPECT_EQ(Playing("openChestSfx"), 0);
    Seconds(UIChest::OPEN_SECONDS);
    EXPECT_EQ(heardAtLid, 1);
}

}  // namespace
