/*
 * Plays the rating popup against a DeviceServices whose reachability the tests set and whose
 * answers they release one at a time with StoreAnswers. The constructor leaves the popup open with
 * the store reachable, so each test begins at the question. From there a test picks stars,
 * confirms or closes, and then reads the popup's state and the number of reviews shown.
 */
#include "ScreenWorld.h"

#include <string>

#include "platform/DeviceServices.h"
#include "platform/UiAnimator.h"
#include "screens/PopupRate.h"

class PopupRateTest : public ScreenWorld {
protected:
    PopupRateTest() {
        world.Launch();
        // Cleared before the popup opens, so that the first test can tell that opening it sets the
        // flag.
        world.player().PLayerData().rated = false;
        device.SetReachableOverride(true);
        popup = dynamic_cast<PopupRate*>(manager->popupRate);
        manager->OpenPopUpRate();
        Seconds(UIBase::SHOW_SECONDS);
    }

    // Idle and unlit stars both count as not lit, so an untouched popup has 0 lit stars although
    // its result is 5.
    int LitStars() const {
        int lit = 0;
        for (const UiAnimator* star : popup->stars)
            lit += star->currentState() == PopupRate::LIT_STAR ? 1 : 0;
        return lit;
    }
    // One answer of the store, then enough frames for any closing to finish.
    void StoreAnswers() {
        device.Poll();
        Seconds(UIBase::HIDE_SECONDS);
    }

    DeviceServices device;
    PopupRate* popup = nullptr;
};

TEST_F(PopupRateTest, OpeningMarksTheProfileRatedAndStartsFromFiveIdleStars) {
    EXPECT_TRUE(world.player().PLayerData().rated);
    EXPECT_EQ(popup->ResultRate(), 5);
    for (const UiAnimator* star : popup->stars) EXPECT_EQ(star->currentState(), PopupRate::IDLE_STAR);

    CloseFully(*popup);
    EXPECT_FALSE(manager->CanShowRate()) << "closing re-checks the reminder, which is now off";
}

TEST_F(PopupRateTest, LowerRatingAfterFiveLightsFourAndClosesWithoutTheStore) {
    // Star names count from 0: star4 gives a rating of 5 and star3 a rating of 4, which leaves
    // index 4 unlit.
    ASSERT_TRUE(canvas->Press("PopupRate/star4"));
    EXPECT_EQ(LitStars(), 5);
    ASSERT_TRUE(canvas->Press("PopupRate/star3"));
    EXPECT_EQ(LitStars(), 4);
    EXPECT_EQ(popup->stars[4]->currentState(), PopupRate::UNLIT_STAR);
    EXPECT_EQ(popup->ResultRate(), 4);
    EXPECT_TRUE(popup->IsActiveButtonYes());

    ASSERT_TRUE(canvas->Press("PopupRate/btnYes"));
    EXPECT_TRUE(popup->IsSelectYes());
    StoreAnswers();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(device.reviewsShown(), 0);
}

TEST_F(PopupRateTest, ConfirmingUntouchedStarsRunsTheStoreFlowAndStaysOpen) {
    popup->SelectYes();
    EXPECT_TRUE(popup->IsReviewing());
    // Two answers are released because the review is first requested and then launched.
    StoreAnswers();
    StoreAnswers();
    EXPECT_EQ(device.reviewsShown(), 1);
    EXPECT_TRUE(popup->IsShown());
}

TEST_F(PopupRateTest, FailedReviewRequestClosesThePopup) {
    // The store is cut off after the popup has opened but before the request, so the failure
    // arrives as the first answer.
    device.SetReachableOverride(false);
    popup->SelectYes();
    StoreAnswers();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(device.reviewsShown(), 0);
}

TEST_F(PopupRateTest, ClosingDuringTheReviewDropsTheStoresLateAnswer) {
    popup->SelectYes();
    CloseFully(*popup);
    EXPECT_FALSE(popup->IsReviewing());
    // Two answers are enough to show a review when the popup stays open, so a count of 0 here
    // comes from the closing.
    StoreAnswers();
    StoreAnswers();
    EXPECT_EQ(device.reviewsShown(), 0) << "the launch step never runs";
}

TEST_F(PopupRateTest, AQuickTapOfTheBackKeyClosesItLikeTheOtherHomePopups) {
    ASSERT_FALSE(manager->currentGameUI().empty());
    EXPECT_EQ(manager->currentGameUI().back(), popup);
    // Pressed and released between two frames.
    world.engine().input().InjectKey(KeyPhase::Down, UIManager::BACK_KEY);
    world.engine().input().InjectKey(KeyPhase::Up, UIManager::BACK_KEY);
    // One frame handles both events, so code that only asked whether the key is held would find it
    // already released.
    world.Step();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(manager->currentGameUI().empty());
}
