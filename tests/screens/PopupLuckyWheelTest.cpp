/*
 * Checks the lucky wheel's odds, payouts, free-spin cooldown, character prize and geometry. The
 * odds test builds a fast wheel of its own, while the other tests use the one the manager owns. A
 * spin starts from the free button or RollWheel, and FinishSpin must let it end before the winner
 * or the payout is read. Prizes and the cooldown both land in the profile, which the tests compare
 * with what the popup shows.
 */
#include "support/Numbered.h"
#include "ScreenWorld.h"

#include <nlohmann/json.hpp>

#include <regex>

#include "core/Constant.h"
#include "data/DataGift.h"
#include "platform/RectTransform.h"
#include "platform/UiText.h"
#include "profile/DataPlayer.h"
#include "screens/LuckyWheelUIItem.h"
#include "screens/PopupLuckyWheel.h"

namespace {

// Indexes both the items and the reward lists; the test that uses it first asserts that the
// segment really holds a character.
constexpr size_t LUCKY_CHARACTER_SEGMENT = 1;

}  // namespace

class PopupLuckyWheelTest : public ScreenWorld {
protected:
    PopupLuckyWheelTest() {
        LaunchPastOverlays();
        popup = dynamic_cast<PopupLuckyWheel*>(manager->popupLuckyWheel);
    }

    DataPlayer& profile() { return world.player().PLayerData(); }
    void Open() {
        manager->OpenPopupLuckyWheel();
        Seconds(UIBase::SHOW_SECONDS);
    }
    // Takes the wheel as an argument because the roll time differs between wheels. The extra 0.1
    // seconds carry the clock safely beyond the last turning frame.
    void FinishSpin(PopupLuckyWheel& wheel) { Seconds(wheel.timeRoll + 0.1f); }
    // Asks for the whole chain of parents, so an active button inside a hidden popup counts as not
    // shown. A path that finds nothing gives false too.
    bool Shown(const std::string& path) {
        GameObject* object = canvas->FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }

    PopupLuckyWheel* popup = nullptr;
};

TEST_F(PopupLuckyWheelTest, SegmentsWinInProportionToTheirRates) {
    DataGift gifts;
    // A very short roll keeps the 600 spins below cheap.
    gifts.timeRoll = 0.01f;
    gifts.circleRoll = 1;
    // The rates add up to 100, so the first segment should win half of the spins. Each segment
    // pays 1, which makes the total payout equal to the number of spins.
    for (float rate : {50.0f, 25.0f, 25.0f}) gifts.wheelSegments.push_back({.reward = {.value = 1, .rate = rate}});
    auto* wheel = canvas->CreateChild("TestWheel")->AddComponent<PopupLuckyWheel>();
    wheel->Setup(gifts);
    OpenFully(*wheel);

    constexpr int SPINS = 600;
    int firstWins = 0;
    for (int spin = 0; spin < SPINS; ++spin) {
        wheel->RollWheel(false);
        FinishSpin(*wheel);
        ASSERT_FALSE(wheel->IsRolling());
        firstWins += wheel->LastWinner() == wheel->items[0] ? 1 : 0;
    }
    // 600 spins at a chance of one half give a standard deviation of about 0.02 in the share, so
    // 0.08 allows nearly four of them. In wins, that is 300 give or take 48.
    EXPECT_NEAR(static_cast<double>(firstWins) / SPINS, 0.5, 0.08);
    EXPECT_EQ(profile().heroPieces, SPINS) << "every spin pays its segment";
    EXPECT_TRUE(profile().IsFreeLuckyWheel()) << "only a free spin starts the cooldown";
}

TEST_F(PopupLuckyWheelTest, FreeSpinLocksTheWheelAndThenCountsDownTheNextFreeSpin) {
    Open();
    ASSERT_TRUE(Shown("PopupLuckyWheel/btnFree"));
    EXPECT_FALSE(Shown("PopupLuckyWheel/btnAds"));
    EXPECT_EQ(popup->txtCooldown->text(), "");

    ASSERT_TRUE(canvas->Press("PopupLuckyWheel/btnFree"));
    EXPECT_TRUE(popup->IsRolling());
    Back();
    EXPECT_TRUE(popup->IsShown()) << "the back key cannot close a turning wheel";
    // Asks for another free spin behind the button's back while the wheel still turns. The checks
    // after FinishSpin expect the result of a single spin.
    popup->OnFree();
    FinishSpin(*popup);

    EXPECT_FALSE(popup->IsRolling());
    ASSERT_NE(popup->LastWinner(), nullptr);
    EXPECT_FALSE(Shown("PopupLuckyWheel/btnFree"));
    EXPECT_TRUE(Shown("PopupLuckyWheel/btnAds"));
    // The last digit is left open because the spin itself uses up some seconds of the hour: 59:50
    // to 59:59 all pass.
    EXPECT_TRUE(std::regex_match(popup->txtCooldown->text(), std::regex("Next Free: 59:5[0-9]")))
        << popup->txtCooldown->text();
    // The next free spin lies an hour ahead, 3600 seconds, and the bound leaves 100 of them for
    // the time the test takes.
    EXPECT_GT(profile().nextFreeLuckyWheel.SecondsSince(DateTime::UtcNow()), 3500.0);
    const nlohmann::json stored =
        nlohmann::json::parse(world.engine().prefs().GetString(Constant::PLAYER_DATA(), "{}"));
    EXPECT_EQ(stored["nextFreeLuckyWheel"], profile().nextFreeLuckyWheel.ToIso8601());

    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup->IsShown()) << "after the spin the back key closes the popup again";
}

TEST_F(PopupLuckyWheelTest, CharacterSegmentGivesItsCharacterOnceAndHeroPiecesAfterwards) {
    LuckyWheelUIItem& segment = *popup->items[LUCKY_CHARACTER_SEGMENT];
    ASSERT_TRUE(segment.isCharcterReward);
    const EIdChar character = segment.idChar;
    const int32_t pieces = popup->reward[LUCKY_CHARACTER_SEGMENT].value;
    Open();
    EXPECT_TRUE(segment.iconChar->activeSelf());
    EXPECT_FALSE(segment.iconPice->activeSelf());
    EXPECT_EQ(segment.textCoin->text(), "");

    // The prize is taken directly from the segment, so the test does not depend on where a spin
    // stops.
    segment.ReceiveReward();
    EXPECT_TRUE(profile().CharacterUnlocked(character));
    EXPECT_EQ(profile().currentChar, character) << "the won character is selected";
    EXPECT_EQ(profile().heroPieces, 0);

    // The popup is closed and opened again before the segment's look is checked, now that its
    // character is owned.
    CloseFully(*popup);
    Open();
    EXPECT_FALSE(segment.iconChar->activeSelf());
    EXPECT_TRUE(segment.iconPice->activeSelf());
    EXPECT_EQ(segment.textCoin->text(), Numbered("x", pieces));
    segment.ReceiveReward();
    // The count was 0 after the character, so it now equals exactly one payout of the segment.
    EXPECT_EQ(profile().heroPieces, pieces);
}

TEST_F(PopupLuckyWheelTest, SegmentsSitUnderThePointerAtTheirWheelAngle) {
    for (size_t i = 0; i < popup->items.size(); ++i) {
        // Segment 0 sits at startAngle, and segment 2 at startAngle plus twice angleStep.
        EXPECT_FLOAT_EQ(popup->items[i]->wheelAngle, popup->startAngle + popup->angleStep * static_cast<float>(i));
    }
    EXPECT_EQ(popup->items.size(), DataGift::WHEEL_SEGMENTS);
    Open();
    ASSERT_TRUE(canvas->Press("PopupLuckyWheel/btnFree"));
    FinishSpin(*popup);
    const Vector2 top = popup->LastWinner()->gameObject().GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(top.x, 0.0f, 0.5f);
    // The winner's position is checked after the turn, so the test holds for whichever segment
    // wins. Half a unit of tolerance absorbs floating-point error.
    EXPECT_NEAR(top.y, -popup->startDistance, 0.5f) << "the winner stops at the top, under the pointer";
}
