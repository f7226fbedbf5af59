/*
 * Tests the home screen against the real profile, saved run and character data. Most tests launch
 * as a returning player, change the profile or run, press buttons by their path in the canvas and
 * read back the visible texts and objects. A value written straight into the profile needs a later
 * refresh, such as a reopened screen, a selection or a timer tick, before it shows. Start presses
 * count only once the screen has settled, so the helpers wait for that too.
 */
#include "ScreenWorld.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "core/Constant.h"
#include "data/DataCharacter.h"
#include "data/DataCost.h"
#include "data/DataSprite.h"

#include "platform/DeviceServices.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/UiScrollStrip.h"
#include "platform/UiText.h"
#include "profile/CharacterController.h"
#include "screens/CharScroll.h"
#include "screens/TipsTicker.h"
#include "screens/UIEndDay.h"
#include "screens/UiHome.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/SpriteManager.h"

namespace {

// A character slot is named after its enum value, so Slot only has to append that name to this
// path.
constexpr const char* CONTENT = "UiHome/charScroll/viewport/content/";

class UiHomeTest : public ScreenWorld {
protected:
    // A returning player's launch, past the moment where start presses are ignored.
    void LaunchHome() {
        // Without this stored flag the launch counts as a first one and goes straight into a run
        // instead of staying on the home screen.
        world.engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
        world.Launch();
        Seconds(UIBase::SHOW_SECONDS + UiHome::DELAY_SECONDS);
    }
    // The home screen shown anew, as after a run, so it reads the profile and the saved run again.
    void ReopenHome() {
        CloseFully(home());
        OpenFully(home());
        Seconds(UiHome::DELAY_SECONDS);
    }

    UiHome& home() { return *static_cast<UiHome*>(manager->uiHome); }
    DataPlayer& profile() { return world.player().PLayerData(); }
    CharacterController& characters() { return *CharacterController::Instance(); }
    EIdChar Selected() { return characters().CurrentConfig().charID; }
    // A missing object counts as not shown, so a misspelt path would satisfy a check that
    // something is hidden.
    bool Shown(const std::string& path) const {
        GameObject* object = canvas->FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // A missing text comes back as a message with its path, so a failed comparison names the
    // broken path and no null pointer is read.
    std::string Text(const std::string& path) const {
        GameObject* object = canvas->FindObject(path);
        const UiText* text = object != nullptr ? object->GetComponent<UiText>() : nullptr;
        return text != nullptr ? text->text() : "<no text at " + path + ">";
    }
    bool Press(const std::string& path) { return canvas->Press(path); }
    static std::string Slot(EIdChar id) { return CONTENT + std::string(EnumName(id)); }
    // A fatal assertion in a helper leaves only the helper. If the slot cannot be pressed, the
    // calling test is marked as failed but still runs on.
    void Select(EIdChar id) { ASSERT_TRUE(Press(Slot(id))); }
    int UpgradeCost(int level) { return characters().dataCost->GetCharacterCost(level); }
    static std::string Upper(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return text;
    }
    // The buttons of the character panel that are showing, in a fixed order.
    std::string ShownActions() const {
        // Joins the names with single spaces, so one string comparison checks both which buttons
        // show and that no other of the five does.
        std::string shown;
        for (const char* name : {"btnUpgrade", "btnUpgradeOff", "btnMaxLevel", "btnPlay", "btnUnlock"}) {
            if (Shown(std::string("UiHome/") + name)) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown;
    }
    // Leaves a saved run as a day start of a later day would: currentWave is the day just finished.
    void SaveRun(int32_t wave, int32_t heroPieces, int32_t kills) {
        // Starting a run creates the data that is filled in next. After saving, the state is set
        // back and the manager returns home, so the screen finds the save as it would after
        // leaving a run.
        world.run().StartGame(false);
        IngameData& record = *world.stats().ingameData;
        record.currentWave = wave;
        record.currentHeroPiece = heroPieces;
        record.currentKill = kills;
        world.stats().SaveData();
        world.run().SetState(GameState::MainUi);
        manager->ReturnHome();
        Seconds(UIBase::HIDE_SECONDS + UiHome::DELAY_SECONDS);
    }
};

TEST_F(UiHomeTest, ReturningPlayerSeesTheSelectedCharacterAndTheBalance) {
    LaunchHome();
    // The balance is written directly into the profile, so the screen is reopened to make it read
    // the new value.
    profile().heroPieces = 42;
    ReopenHome();
    ASSERT_TRUE(home().IsShown());
    EXPECT_EQ(Text("UiHome/coinPanel/textCoins"), "42");
    const CharacterConfig& c = characters().CurrentConfig();
    EXPECT_EQ(Text("UiHome/infoPanel/txtCharName"), Upper(Helper::GetTranslation(c.charName)));
    EXPECT_EQ(Text("UiHome/infoPanel/levelPill/txtCharLevel"), "Level 1");
    EXPECT_EQ(Text("UiHome/infoPanel/txtCharDesc"), c.GetVisualText());
    EXPECT_EQ(Text("UiHome/speechBubble/txtCharWord"), Helper::GetTranslation(c.charWord));
    EXPECT_EQ(Text("UiHome/infoPanel/txtCondition"), "");
    // The upgrade button is the active one, so the first level's cost must be at most the 42
    // pieces given.
    EXPECT_EQ(ShownActions(), "btnUpgrade btnPlay");
    EXPECT_EQ(Text("UiHome/upgradeCost/txtUpgradeCost"), "42/" + std::to_string(UpgradeCost(1)));
    EXPECT_FALSE(Shown("UiHome/continuePanel"));
    // Finding the prefix at position 0 means that the text starts with it. Which tip follows is
    // left open.
    EXPECT_EQ(Text("UiHome/txtTips").rfind("Tips: ", 0), 0u);
}

// Both screens draw from the one tip list of the language file, and show a tip through its line pattern.
TEST_F(UiHomeTest, HomeAndEndOfDayShowTheLanguageFilesTips) {
    LaunchHome();
    const std::vector<std::string> shipped = TipsTicker::ShippedTips();
    ASSERT_FALSE(shipped.empty());
    const Localization& texts = *Shipped().texts;
    EXPECT_EQ(shipped.front(), texts.Get("tip_1"));
    // The list must be complete: if it holds n tips, the language file has no key for tip n + 1.
    EXPECT_FALSE(texts.Has("tip_" + std::to_string(shipped.size() + 1)));
    EXPECT_EQ(home().lstTips, shipped);
    EXPECT_EQ(dynamic_cast<UIEndDay&>(*manager->uiEndDay).lstTips, shipped);
    const std::string shown = Text("UiHome/txtTips");
    // Any shipped tip will do, since the test does not fix which one is on screen.
    EXPECT_TRUE(std::any_of(shipped.begin(), shipped.end(),
                            [&shown](const std::string& tip) { return shown == TipsTicker::Line(tip); }))
        << shown;
}

TEST_F(UiHomeTest, NextAndPreviousBrowseInOrderAndWrapAround) {
    LaunchHome();
    const std::vector<EIdChar>& order = characters().dataCharacter->lstCharID;
    ASSERT_TRUE(Press("UiHome/btnNext"));
    EXPECT_EQ(Selected(), order[1]);
    ASSERT_TRUE(Press("UiHome/btnPrev"));
    // The selection stands at index 1, so the first press goes back to 0 and the second wraps
    // round to the last character.
    ASSERT_TRUE(Press("UiHome/btnPrev"));
    EXPECT_EQ(Selected(), order.back());
    ASSERT_TRUE(Press("UiHome/btnNext"));
    EXPECT_EQ(Selected(), order.front());
    EXPECT_EQ(profile().currentChar, order.front());
}

TEST_F(UiHomeTest, LockedCharacterShowsItsStoryConditionAndUnlockInsteadOfPlay) {
    LaunchHome();
    // Set before the selection, which redraws the panel with this balance.
    profile().heroPieces = 7;
    Select(EIdChar::Char_2);
    const CharacterConfig& c = characters().CurrentConfig();
    EXPECT_EQ(Text("UiHome/infoPanel/txtCharName"), Upper(Helper::GetTranslation(c.charName)));
    EXPECT_EQ(Text("UiHome/infoPanel/txtCharDesc"), Helper::GetTranslation(c.charDesc));
    EXPECT_EQ(Text("UiHome/infoPanel/txtCondition"), c.unlockDesc);
    EXPECT_FALSE(c.unlockDesc.empty());
    EXPECT_EQ(Text("UiHome/infoPanel/levelPill/txtCharLevel"), "Level 1");
    // A locked character has no upgrade price yet, so the cost reads 0 next to the 7 pieces owned.
    // The upgrade still stays off.
    EXPECT_EQ(Text("UiHome/upgradeCost/txtUpgradeCost"), "7/0");
    EXPECT_EQ(ShownActions(), "btnUpgradeOff btnUnlock");
    EXPECT_FALSE(Press("UiHome/btnPlay")) << "a locked character cannot start a run";
}

TEST_F(UiHomeTest, SlotsShowLocksSelectionAndWhatCanBeUnlockedNow) {
    LaunchHome();
    // A kill total this high meets the kill-count goals, so the notification marks can be told
    // apart from the plain locks.
    profile().totalEnemyKill = 1000000;
    Select(EIdChar::Char_5);
    EXPECT_EQ(Selected(), EIdChar::Char_5) << "browsing selects locked characters too";
    for (EIdChar id : EnumValues<EIdChar>()) {
        const std::string slot = Slot(id);
        const bool owned = profile().CharacterUnlocked(id);
        EXPECT_EQ(Shown(slot + "/lockObj"), !owned) << slot;
        EXPECT_EQ(Shown(slot + "/lockGlow"), !owned) << slot;
        // The mark needs both conditions: an owned character has nothing to unlock, and a locked
        // one gets it only when its condition is met.
        EXPECT_EQ(Shown(slot + "/notiObj"), !owned && characters().CanUnlockChar(id)) << slot;
        EXPECT_EQ(Shown(slot + "/selectObj"), id == EIdChar::Char_5) << slot;
    }
    EXPECT_TRUE(Shown(Slot(EIdChar::Char_2) + "/notiObj")) << "a kill-count character with kills enough";
}

TEST_F(UiHomeTest, UnlockButtonFollowsTheUnlockKind) {
    // The stubs replace the real popups before launch, so the test can see which one the unlock
    // button opens.
    TestScreen* wheel = Screen("PopupLuckyWheel");
    TestScreen* daily = Screen("PopupDailyLogin");
    manager->popupLuckyWheel = wheel;
    manager->popupDailyLogin = daily;
    LaunchHome();
    const DataCharacter& data = *characters().dataCharacter;
    // Read from the data, so the cases stay exactly one kill below the goal and on it if the goal
    // changes.
    const int32_t killGoal = data.Find(EIdChar::Char_2)->unlockValueInt;
    const struct {
        EIdChar id;
        int32_t kills;
        bool unlocks;
        TestScreen* opens;
    } cases[] = {
        {EIdChar::Char_2, killGoal - 1, false, nullptr},
        {EIdChar::Char_10, 0, false, wheel},
        {EIdChar::Char_14, 0, false, daily},
        {EIdChar::Char_2, killGoal, true, nullptr},
    };
    ASSERT_EQ(data.Find(EIdChar::Char_10)->unlockType, ECharacterUnlockType::Lucky_Wheel);
    ASSERT_EQ(data.Find(EIdChar::Char_14)->unlockType, ECharacterUnlockType::Daily_Login);
    const SpriteManager& sprites = *SpriteManager::Instance();
    // Char_2 comes first with one kill too few and last with exactly enough. The unlocking case
    // has to stay at the end, since the character cannot be locked again for a later case.
    for (const auto& c : cases) {
        const std::string name(EnumName(c.id));
        profile().totalEnemyKill = c.kills;
        Select(c.id);
        ASSERT_TRUE(Press("UiHome/btnUnlock")) << name;
        EXPECT_EQ(profile().CharacterUnlocked(c.id), c.unlocks) << name;
        // Both popups are checked for each case, so opening the wrong one fails as well as opening
        // none.
        for (TestScreen* popup : {wheel, daily}) EXPECT_EQ(popup->IsShown(), popup == c.opens) << name;
        if (c.opens != nullptr) CloseFully(*c.opens);
        if (!c.unlocks) continue;
        EXPECT_EQ(Selected(), c.id);
        EXPECT_EQ(profile().GetCharaterLevel(c.id), 1);
        EXPECT_EQ(ShownActions(), "btnUpgradeOff btnPlay");
        EXPECT_FALSE(Shown(Slot(c.id) + "/lockObj"));
        EXPECT_EQ(world.pooler().ActiveCount(sprites.dataSprite->fxReviceSkill), 1u)
            << "the unlock effect plays";
    }
}

TEST_F(UiHomeTest, UpgradingToTheTopLevelPaysEachLevelAndEndsOnTheMaximumButton) {
    int total = 0;
    // The sum runs over levels 1 to MAX_LEVEL - 1, because each cost pays for the step to the next
    // level and the top level has none.
    for (int level = 1; level < CharacterDataConfig::MAX_LEVEL; ++level) total += UpgradeCost(level);
    LaunchHome();
    // AddHeroPiece updates the buttons while the screen is open, so no reopening is needed. The
    // balance is one piece short of the first upgrade.
    world.player().AddHeroPiece(UpgradeCost(1) - 1);
    EXPECT_EQ(ShownActions(), "btnUpgradeOff btnPlay");
    EXPECT_FALSE(Press("UiHome/btnUpgrade"));

    world.player().AddHeroPiece(1);
    EXPECT_EQ(ShownActions(), "btnUpgrade btnPlay") << "pieces exactly equal to the cost";
    // Tops the balance up to the exact sum of all costs, so that a wrong charge at any level
    // blocks a later press or leaves pieces over.
    world.player().AddHeroPiece(total - UpgradeCost(1));
    for (int level = 1; level < CharacterDataConfig::MAX_LEVEL; ++level) {
        ASSERT_TRUE(Press("UiHome/btnUpgrade")) << "level " << level;
        EXPECT_EQ(profile().GetCharaterLevel(EIdChar::Char_1), level + 1);
    }
    EXPECT_EQ(profile().heroPieces, 0);
    EXPECT_EQ(Text("UiHome/infoPanel/levelPill/txtCharLevel"), "Level 10");
    EXPECT_EQ(ShownActions(), "btnMaxLevel btnPlay");
    // At the top level the cost reads 0, and the 0 before it is the balance spent to the last
    // piece.
    EXPECT_EQ(Text("UiHome/upgradeCost/txtUpgradeCost"), "0/0");
}

TEST_F(UiHomeTest, HeroPieceCounterCountsToTheNewBalanceOverOneSecond) {
    LaunchHome();
    world.player().AddHeroPiece(100);
    Seconds(UiHome::COUNTER_SECONDS);
    EXPECT_EQ(Text("UiHome/coinPanel/textCoins"), "100");
    world.player().AddHeroPiece(200);
    Seconds(UiHome::COUNTER_SECONDS / 2.0f);
    // Only the range is checked, so the way the count moves between 100 and 300 may change without
    // breaking the test.
    const int halfway = std::stoi(Text("UiHome/coinPanel/textCoins"));
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 300);
    Seconds(UiHome::COUNTER_SECONDS / 2.0f);
    EXPECT_EQ(Text("UiHome/coinPanel/textCoins"), "300");
}

TEST_F(UiHomeTest, PlayStartsARunAndLeavesTheHomeScreen) {
    // The launch steps are repeated here because LaunchHome also waits out the delay whose effect
    // is tested first.
    world.engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    world.Launch();
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Press("UiHome/btnPlay"));
    // The press itself succeeds, since the button is active, but no run may start from it yet.
    EXPECT_EQ(world.run().State, GameState::MainUi) << "start presses wait for the screen to settle";

    Seconds(UiHome::DELAY_SECONDS);
    ASSERT_TRUE(Press("UiHome/btnPlay"));
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.stats().CurrentWave(), 1);
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(home().IsShown());
}

TEST_F(UiHomeTest, WithoutNetworkPlayAndContinueOpenTheNoInternetPopup) {
    DeviceServices device;
    // Set before the launch, so the device is offline for the whole test.
    device.SetOffline(true);
    LaunchHome();
    ASSERT_TRUE(Press("UiHome/btnPlay"));
    EXPECT_TRUE(manager->popupNoInternet->IsShown());
    EXPECT_EQ(world.run().State, GameState::MainUi);
    CloseFully(*manager->popupNoInternet);

    // Leaves a saved run, because the continue button is offered only when there is one.
    SaveRun(2, 0, 0);
    ASSERT_TRUE(Press("UiHome/continuePanel/btnContinue"));
    EXPECT_TRUE(manager->popupNoInternet->IsShown());
    EXPECT_TRUE(Shown("UiHome/continuePanel")) << "the saved run stays on offer";
    EXPECT_TRUE(world.stats().CheckData());
}

TEST_F(UiHomeTest, SavedRunIsOfferedWithItsDayAndContinuesFromIt) {
    LaunchHome();
    // The save holds day 4 as the last finished day, so the offer names Day5 and continuing starts
    // on day 5.
    SaveRun(4, 0, 0);
    ASSERT_TRUE(Shown("UiHome/continuePanel"));
    EXPECT_EQ(Text("UiHome/continuePanel/txtContinue"),
              "Do you want continue last game?\n(" +
                  Helper::GetTranslation(characters().CurrentConfig().charName) + ", Day5)");
    ASSERT_TRUE(Press("UiHome/btnPlay"));
    EXPECT_EQ(world.run().State, GameState::MainUi) << "play waits until the offer is answered";

    ASSERT_TRUE(Press("UiHome/continuePanel/btnContinue"));
    EXPECT_FALSE(Shown("UiHome/continuePanel"));
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.stats().CurrentWave(), 5) << "the day in progress starts again";
}

TEST_F(UiHomeTest, AbandoningASavedRunBanksItAndDeletesIt) {
    LaunchHome();
    world.player().AddHeroPiece(10);
    const int32_t killsBefore = profile().totalEnemyKill;
    // The run's 25 pieces join the 10 already owned, which gives 35, and its 40 kills go onto the
    // lifetime total.
    SaveRun(3, 25, 40);
    ASSERT_TRUE(Press("UiHome/continuePanel/btnNewGame"));
    // One frame is stepped before the coins are counted, well before they could all have landed
    // and gone back to the pool.
    world.Step();
    EXPECT_GT(world.pooler().ActiveCount(UiHome::FX_COIN_ICON), 0u) << "the pieces fly to the balance";
    EXPECT_FALSE(Shown("UiHome/continuePanel"));
    EXPECT_EQ(profile().heroPieces, 35);
    EXPECT_EQ(profile().totalEnemyKill, killsBefore + 40);
    EXPECT_FALSE(world.stats().CheckData());

    ASSERT_TRUE(Press("UiHome/btnPlay"));
    EXPECT_EQ(world.stats().CurrentWave(), 1) << "play now begins a new run";
    EXPECT_EQ(world.stats().CurrentHeroPiece(), 0);
}

TEST_F(UiHomeTest, FirstLaunchGoesStraightIntoAFirstRun) {
    // No flag is stored beforehand, so this launch counts as the first. It writes the key itself,
    // and from then on the home screen opens normally.
    world.Launch();
    EXPECT_TRUE(world.engine().prefs().HasKey(Constant::NEW_PLAYER()));
    EXPECT_NE(world.stats().ingameData, nullptr);
    EXPECT_EQ(world.run().State, GameState::MainUi) << "the first run waits for its first tap";
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(home().IsShown());

    ReopenHome();
    EXPECT_TRUE(home().IsShown()) << "the next showing is a returning player's";
}

TEST_F(UiHomeTest, SettingsTogglesFlipAndStoreTheProfileOncePerClick) {
    LaunchHome();
    // The member pointer ties each switch to its profile field, so one loop checks both the field
    // in memory and the same field read back from storage.
    const struct {
        const char* toggle;
        const char* mark;
        bool DataPlayer::*setting;
    } cases[] = {
        {"UIHomeSetting/toggleSound", "UIHomeSetting/toggleSound/off", &DataPlayer::soundSetting},
        {"UIHomeSetting/toggleMusic", "UIHomeSetting/toggleMusic/off", &DataPlayer::musicSetting},
        {"UIHomeSetting/toggleVibrate", "UIHomeSetting/toggleVibrate/off", &DataPlayer::vibrateSetting}};
    for (const auto& c : cases) {
        // Opened and closed a few times first: each opening must not add another hook.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Press("UiHome/btnSetting"));
            Seconds(UIBase::SHOW_SECONDS);
            CloseFully(*manager->uIHomeSetting);
        }
        ASSERT_TRUE(Press("UiHome/btnSetting"));
        Seconds(UIBase::SHOW_SECONDS);
        // Count gives the number of times the event is raised while the press runs. If each
        // opening added a hook, four openings would raise more than one.
        const int events =
            world.Count(Constant::ON_SOUND_SETTING_CHANGE, [&] { ASSERT_TRUE(Press(c.toggle)); });
        EXPECT_EQ(events, 1) << c.toggle;
        // The setting starts on, so a single flip leaves it off. A second flip from a doubled hook
        // would turn it back on.
        EXPECT_FALSE(profile().*c.setting) << c.toggle;
        EXPECT_TRUE(Shown(c.mark)) << c.toggle;
        const nlohmann::json stored =
            nlohmann::json::parse(world.engine().prefs().GetString(Constant::PLAYER_DATA(), "{}"));
        // The stored text is read into a fresh object, which proves that the change was saved and
        // not only made in memory.
        DataPlayer reread;
        FromJson(stored, reread, [](const std::string&) {});
        EXPECT_FALSE(reread.*c.setting) << c.toggle << ": stored";
        CloseFully(*manager->uIHomeSetting);
    }
}

TEST_F(UiHomeTest, NotificationDotsFollowTheFreeSpinAndTodaysGift) {
    LaunchHome();
    EXPECT_TRUE(Shown("UiHome/btnLuckyWheel/noti")) << "a new profile's first spin is free";
    EXPECT_TRUE(Shown("UiHome/btnDailyLogin/noti")) << "day 1's gift is waiting";

    profile().SetNextFreeWheel();
    profile().SetReceivedDailyLoginGift();
    // The profile is changed behind the screen's back, so the dots need a timer tick to catch up.
    Seconds(TimerSystem::TICK_SECONDS);
    EXPECT_FALSE(Shown("UiHome/btnLuckyWheel/noti"));
    EXPECT_FALSE(Shown("UiHome/btnDailyLogin/noti"));
}

TEST_F(UiHomeTest, HomeOpensTheDailyGiftFromDayTwoAndTheRatingAfterALongRun) {
    TestScreen* daily = Screen("PopupDailyLogin");
    manager->popupDailyLogin = daily;
    LaunchHome();
    EXPECT_FALSE(daily->IsShown()) << "day 1 waits for the player";
    EXPECT_FALSE(manager->popupRate->IsShown());

    // Day 2 opens the gift by itself. The rating depends on a last run longer than RATE_AFTER_WAVE
    // and on the reminder, which is raised by a direct call instead of a long wait.
    profile().dailyLoginToDay = 2;
    world.stats().lastWave = UiHome::RATE_AFTER_WAVE + 1;
    manager->OnRateUsTimer();
    ReopenHome();
    EXPECT_TRUE(daily->IsShown());
    EXPECT_TRUE(manager->popupRate->IsShown());
}

TEST_F(UiHomeTest, RatingWaitsWhileASavedRunIsOffered) {
    LaunchHome();
    world.stats().lastWave = UiHome::RATE_AFTER_WAVE + 1;
    manager->OnRateUsTimer();
    // The rating has its long run and its reminder, but the saved run now claims the screen first.
    SaveRun(2, 0, 0);
    EXPECT_TRUE(Shown("UiHome/continuePanel"));
    EXPECT_FALSE(manager->popupRate->IsShown());
}

TEST_F(UiHomeTest, StripArrowsShowWhereSlotsAreHiddenAndClicksStepOneSlot) {
    LaunchHome();
    CharScroll& strip = *home().charScroll;
    UiScrollStrip& view = *strip.scrollRect;
    // At 4 units the left arrow is still hidden and at 5 it shows. The arrows are updated by a
    // frame, so each scroll is followed by a step.
    view.SetScroll(4.0f);
    world.Step();
    EXPECT_FALSE(Shown("UiHome/charScroll/iconLeft"));
    view.SetScroll(5.0f);
    world.Step();
    EXPECT_TRUE(Shown("UiHome/charScroll/iconLeft"));
    EXPECT_TRUE(Shown("UiHome/charScroll/iconRight"));

    ASSERT_TRUE(Press("UiHome/charScroll/iconRight"));
    // The strip's position is the negative of its scroll, so a step to the right makes it smaller
    // by STEP.
    EXPECT_FLOAT_EQ(strip.anchoredX(), -5.0f - CharScroll::STEP);
    ASSERT_TRUE(Press("UiHome/charScroll/iconLeft"));
    EXPECT_FLOAT_EQ(strip.anchoredX(), -5.0f);

    // Only 10 units remain, less than a full step, so the press must stop at the end instead of
    // running past it.
    view.SetScroll(view.maxScroll() - 10.0f);
    world.Step();
    ASSERT_TRUE(Press("UiHome/charScroll/iconRight"));
    EXPECT_FLOAT_EQ(strip.anchoredX(), -view.maxScroll()) << "the strip stops at its end";
    world.Step();
    EXPECT_FALSE(Shown("UiHome/charScroll/iconRight"));
}

TEST_F(UiHomeTest, OpeningCentresTheSelectedSlot) {
    LaunchHome();
    // The slot has to lie far enough from both ends of the strip, because near an end the strip
    // would stop before it could centre it.
    Select(EIdChar::Char_12);
    ReopenHome();
    const RectTransform& slot = *canvas->FindObject(Slot(EIdChar::Char_12))->GetComponent<RectTransform>();
    // The slot's position in the content plus half its width gives its middle. Adding the strip's
    // offset turns that into a position in the view, which should be half the view's width.
    const float centre = slot.anchoredPosition().x + slot.size().x / 2.0f + home().charScroll->anchoredX();
    EXPECT_FLOAT_EQ(centre, CharScroll::VIEW_WIDTH / 2.0f);
}

TEST_F(UiHomeTest, DescriptionPanelGrowsFromItsButtonAndShrinksBack) {
    LaunchHome();
    EXPECT_FALSE(home().IsDescOpen());
    ASSERT_TRUE(Press("UiHome/infoPanel/descButton"));
    EXPECT_TRUE(home().IsDescOpen());
    EXPECT_FALSE(Shown("UiHome/infoPanel/descButton"));
    Seconds(UiHome::DESC_SECONDS);
    const RectTransform& panel = *canvas->FindObject("UiHome/descBG")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(panel.scale(), 1.0f);
    // The position is the end of a movement, so a small tolerance is allowed.
    EXPECT_NEAR(panel.anchoredPosition().x, home().descAnchor.x, 1e-3f);
    EXPECT_NEAR(panel.anchoredPosition().y, home().descAnchor.y, 1e-3f);

    ASSERT_TRUE(Press("UiHome/descBG"));
    Seconds(UiHome::DESC_SECONDS);
    // The state is read only after the shrinking time, when the small button must also be back.
    EXPECT_FALSE(home().IsDescOpen());
    EXPECT_TRUE(Shown("UiHome/infoPanel/descButton"));
}

TEST_F(UiHomeTest, TipsScrollAcrossAndFollowEachOther) {
    LaunchHome();
    const RectTransform& tip = *canvas->FindObject("UiHome/txtTips")->GetComponent<RectTransform>();
    const float start = tip.anchoredPosition().x;
    Seconds(1.0f);
    EXPECT_LT(tip.anchoredPosition().x, start);
    // Together with the first second this runs past one full showing, so the next tip is already
    // under way.
    Seconds(home().timeShowTips);
    EXPECT_EQ(Text("UiHome/txtTips").rfind("Tips: ", 0), 0u);
    EXPECT_GT(tip.anchoredPosition().x, 0.0f) << "the next tip starts from the right again";
}

TEST_F(UiHomeTest, TesterPanelAddsHeroPiecesOnlyInTesterMode) {
    LaunchHome();
    EXPECT_FALSE(Press("UiHome/hackPanel/btnHackCoin"));
    manager->SetTester(true);
    // The panel follows the mode on a timer tick, so its button cannot be pressed before one has
    // passed.
    Seconds(TimerSystem::TICK_SECONDS);
    const int32_t before = profile().heroPieces;
    ASSERT_TRUE(Press("UiHome/hackPanel/btnHackCoin"));
    EXPECT_EQ(profile().heroPieces, before + UiHome::HACK_COIN);
}

}  // namespace
