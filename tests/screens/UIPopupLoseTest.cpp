/*
 * Covers the screen shown after a lost run: the coin multiplier by day, the advert that multiplies
 * the displayed coins, and the way home. The fixture starts a run, shows the screen and lets it
 * finish opening before each test.
 */
#include "ScreenWorld.h"

#include <string>

#include "core/Constant.h"

#include "platform/UiText.h"
#include "screens/UIPopupLose.h"

namespace {

class UIPopupLoseTest : public ScreenWorld {
protected:
    void SetUp() override {
        world.StartRun();
        manager->ShowPopupLose();
        Seconds(UIBase::SHOW_SECONDS);
    }
    UIPopupLose& lose() { return static_cast<UIPopupLose&>(*manager->uIPopupLose); }
};

TEST_F(UIPopupLoseTest, TheMultiplierFallsWithTheDayReached) {
    struct Case {
        int32_t wave;
        int32_t multiple;
    };
    // The days sit on both sides of each limit: 179 still gives 10 and 180 gives 5, 299 and 300
    // part 5 from 3, and 539 and 540 part 3 from 2.
    for (const Case& c :
         {Case{1, 10}, Case{179, 10}, Case{180, 5}, Case{299, 5}, Case{300, 3}, Case{539, 3}, Case{540, 2}}) {
        EXPECT_EQ(UIPopupLose::MultipleFor(c.wave), c.multiple) << c.wave;
    }
}

TEST_F(UIPopupLoseTest, TheAdvertCountsTheCoinsUpOnScreenOnly) {
    const int32_t coins = world.stats().CurrentCoin();
    EXPECT_EQ(lose().textCoin->text(), std::to_string(coins));
    EXPECT_EQ(lose().textMultiple->text(), "x10");
    manager->SetTester(true);
    EXPECT_TRUE(canvas->Press("UIPopupLose/btnReward"));
    EXPECT_FALSE(lose().RewardButton->activeSelf());
    EXPECT_TRUE(lose().blockPanel->activeSelf()) << "the screen waits for the count";
    EXPECT_EQ(lose().txtNoThanks->text(), "RETURN HOME");
    Seconds(UIPopupLose::COUNT_UP_SECONDS);
    EXPECT_EQ(lose().textCoin->text(), std::to_string(coins * 10));
    EXPECT_FALSE(lose().blockPanel->activeSelf());
    // The label reached ten times the coins, but the run's own balance must not have moved.
    EXPECT_EQ(world.stats().CurrentCoin(), coins);
}

TEST_F(UIPopupLoseTest, NoThanksReturnsHome) {
    // The leave button is pressed only after its delay has passed.
    Seconds(static_cast<float>(Constant::TIME_DELAY_NO_THANKS));
    EXPECT_TRUE(canvas->Press("UIPopupLose/btnNoThanks"));
    Seconds(3.0f * GameManager::RETURN_HOME_STEP);
    EXPECT_EQ(world.run().State, GameState::MainUi);
}

}  // namespace
