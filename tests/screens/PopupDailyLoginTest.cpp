/*
 * Drives the daily gift popup through the canvas and compares three views of the same gift: the
 * cards on screen, the profile in memory and the profile stored in prefs. The fixture launches
 * past the overlays, then OfferDay writes the login state straight into the profile before it
 * opens the popup. Looks reads a card as three flags, while presses go by object path, so a closed
 * card shows itself by refusing the press.
 */
#include "ScreenWorld.h"

#include <nlohmann/json.hpp>

#include <array>

#include "core/Constant.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "profile/DataPlayer.h"
#include "screens/DailyLogginUIItem.h"
#include "screens/PopupDailyLogin.h"
#include "services/Helper.h"

class PopupDailyLoginTest : public ScreenWorld {
protected:
    PopupDailyLoginTest() {
        LaunchPastOverlays();
        popup = dynamic_cast<PopupDailyLogin*>(manager->popupDailyLogin);
    }

    DataPlayer& profile() { return world.player().PLayerData(); }
    // Days before `today` collected, `today` offered.
    void OfferDay(int today) {
        // OfferDay(3) marks indexes 0 and 1 collected and clears index 2 onwards, so no earlier
        // state of the profile leaks into the test.
        for (int day = 1; day <= DataPlayer::DAILY_LOGIN_DAYS; ++day) profile().dailyLoginReceived[day - 1] = day < today;
        profile().dailyLoginToDay = today;
        manager->OpenPopupDailyLogin();
        Seconds(UIBase::SHOW_SECONDS);
    }
    // Days count from 1 and the list from 0, so day 3 is index 2. Day 0 must not be asked for,
    // since -1 becomes a huge index.
    DailyLogginUIItem& Card(int day) { return *popup->lstItems[static_cast<size_t>(day - 1)]; }
    // Pressable, bordered, marked collected.
    std::array<bool, 3> Looks(int day) {
        DailyLogginUIItem& card = Card(day);
        return {card.btn->interactable(), card.border->activeSelf(), card.recivedObj->activeSelf()};
    }
    // Reads the stored text into a fresh DataPlayer, so a gift that only changed memory is
    // noticed. With no stored text the default "{}" parses to an empty object.
    DataPlayer Stored() {
        DataPlayer stored;
        FromJson(nlohmann::json::parse(world.engine().prefs().GetString(Constant::PLAYER_DATA(), "{}")), stored, {});
        return stored;
    }

    PopupDailyLogin* popup = nullptr;
};

TEST_F(PopupDailyLoginTest, TodaysCardIsTheOnlyOneOpenAndCollectingItMarksIt) {
    OfferDay(3);
    ASSERT_EQ(popup->lstItems.size(), 7u);
    using Look = std::array<bool, 3>;
    EXPECT_EQ(Looks(2), (Look{false, false, true}));
    EXPECT_EQ(Looks(3), (Look{true, true, false}));
    EXPECT_EQ(Looks(4), (Look{false, false, false}));
    EXPECT_EQ(popup->txtCooldown->text(), Helper::ConvertTimer(profile().CooldownNewDay()));
    EXPECT_FALSE(popup->txtCooldown->text().empty());

    const int32_t before = profile().heroPieces;
    ASSERT_TRUE(canvas->Press("PopupDailyLogin/Day3"));
    EXPECT_EQ(profile().heroPieces, before + Card(3).heroPieceValue);
    EXPECT_EQ(Looks(3), (Look{false, false, true}));
    EXPECT_EQ(Looks(4), (Look{false, false, false})) << "day 4 waits for the next day";
    EXPECT_TRUE(Stored().dailyLoginReceived[2]);
    EXPECT_FALSE(canvas->Press("PopupDailyLogin/Day3")) << "a collected gift cannot be taken twice";
    EXPECT_EQ(profile().heroPieces, before + Card(3).heroPieceValue);

    // Moving the deadline one second into the past makes a new day due without waiting.
    // CheckNewDay comes before OnTick, so the popup ticks against the advanced profile.
    profile().nextDay = DateTime::UtcNow().AddSeconds(-1);
    profile().CheckNewDay();
    popup->OnTick();
    EXPECT_EQ(Looks(4), (Look{true, true, false}));
}

TEST_F(PopupDailyLoginTest, TheLastDayGivesItsCharacterInsteadOfHeroPieces) {
    DailyLogginUIItem& last = Card(7);
    // The card must hold a character that is still locked, or the unlock below would prove
    // nothing.
    ASSERT_TRUE(last.isHeroReward);
    ASSERT_FALSE(profile().CharacterUnlocked(last.idChar));
    OfferDay(7);
    const int32_t before = profile().heroPieces;
    ASSERT_TRUE(canvas->Press("PopupDailyLogin/Day7"));
    EXPECT_TRUE(profile().CharacterUnlocked(last.idChar));
    EXPECT_EQ(profile().currentChar, last.idChar);
    EXPECT_EQ(profile().heroPieces, before);
    EXPECT_TRUE(Stored().CharacterUnlocked(last.idChar));
    EXPECT_TRUE(profile().IsReceivedToDayGift());
}

TEST_F(PopupDailyLoginTest, HomeButtonsOpenBothPopups) {
    manager->ReturnHome();
    Seconds(UIBase::SHOW_SECONDS + 2.0f);
    ASSERT_TRUE(canvas->Press("UiHome/btnDailyLogin"));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(popup->IsShown());
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup->IsShown());
    ASSERT_TRUE(canvas->Press("UiHome/btnLuckyWheel"));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(manager->popupLuckyWheel->IsShown());
}
