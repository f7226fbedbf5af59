/*
 * Pins down the life cycle that screens inherit from UIBase, using the counting TestScreen. Show
 * creates and initialises the screen behind a blocker, the after-show step follows once the
 * opening time has passed, and Hide runs the same way in reverse before the object is deactivated.
 * Around that cycle the tests check the manager's list of open gameplay screens, the time scale,
 * button hooks and event subscriptions. Screens are opened directly, so most tests need neither a
 * launch nor a run.
 */
#include "ScreenWorld.h"

#include "core/Constant.h"
#include "platform/Time.h"
#include "platform/UiAnimator.h"

using UIBaseTest = ScreenWorld;

// Follows one screen through a whole cycle and looks at it in the middle of each transition as
// well as at the end.
TEST_F(UIBaseTest, ShowOpensBehindABlockerThenHideClosesAndDeactivates) {
    TestScreen* screen = Screen("UIPause");
    EXPECT_FALSE(screen->IsShown());

    screen->Show();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(screen->blockPanel->activeSelf());
    // The flag means that a transition is under way, so it is set during opening too, and the back
    // key is refused for as long.
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_FALSE(screen->CanBack());
    EXPECT_EQ(screen->UiAnim->currentState(), "Open");
    EXPECT_EQ(screen->inits, 1);
    EXPECT_EQ(screen->afterShows, 0);

    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_FALSE(screen->blockPanel->activeSelf());
    EXPECT_TRUE(screen->CanBack());
    EXPECT_EQ(screen->afterShows, 1);

    screen->Hide();
    EXPECT_EQ(screen->UiAnim->currentState(), "Close");
    EXPECT_TRUE(screen->blockPanel->activeSelf());
    // Cleared as soon as Hide starts, not when the screen is gone, so the next Show initialises
    // again.
    EXPECT_FALSE(screen->IsInitedUI());
    world.Step();
    EXPECT_TRUE(screen->IsShown());
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(screen->afterHides, 1);

    // Hiding a screen that is already closed must not run the after-hide step a second time.
    screen->Hide();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_EQ(screen->afterHides, 1);
}

// The after-show step is still pending when Hide arrives. It has to be dropped, or it would run on
// a screen that is closing.
TEST_F(UIBaseTest, HideDuringOpeningNeverRunsTheAfterShowStep) {
    TestScreen* screen = Screen("UIPause");
    screen->Show();
    world.Step();
    screen->Hide();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(screen->afterShows, 0);
    EXPECT_EQ(screen->afterHides, 1);
}

TEST_F(UIBaseTest, GameplayScreensAreListedInOpeningOrderWhileShown) {
    world.Launch();
    TestScreen* first = Screen("PopupA");
    TestScreen* second = Screen("PopupB");
    // Not a gameplay screen, so it opens like the others but must stay out of the list.
    TestScreen* plain = Screen("UIHome", false);
    OpenFully(*first);
    OpenFully(*second);
    OpenFully(*plain);
    EXPECT_EQ(manager->currentGameUI(), (std::vector<UIBase*>{first, second}));

    // A closing screen keeps its place until the transition ends, so the size is still 2 here.
    first->Hide();
    EXPECT_EQ(manager->currentGameUI().size(), 2u);
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_EQ(manager->currentGameUI(), (std::vector<UIBase*>{second}));
}

// Opening and closing have to be timed in real time: the screen itself stops game time, and a
// transition that counted game time would never finish.
TEST_F(UIBaseTest, TimeStopsWhileATimeControllingScreenIsOpenAndResumesAfter) {
    world.StartRun();
    TestScreen* screen = Screen("UIPause", true, true);

    OpenFully(*screen);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_FALSE(screen->IsClosing()) << "opening runs on real time";
    EXPECT_EQ(screen->UiAnim->currentState(), "Normal") << "the frozen animator is brought to rest";

    CloseFully(*screen);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
}

// The first screen is still open, yet closing the second sets the scale back to 1.
TEST_F(UIBaseTest, ClosingOneOfTwoTimeControllingScreensRestoresTimeScale) {
    world.StartRun();
    TestScreen* first = Screen("PopupA", true, true);
    TestScreen* second = Screen("PopupB", true, true);
    OpenFully(*first);
    OpenFully(*second);
    CloseFully(*second);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(UIBaseTest, PressByPathReachesTheShownScreensButtons) {
    TestScreen* screen = Screen("UIPause");
    EXPECT_FALSE(canvas->Press("UIPause/btnAction")) << "a hidden screen takes no presses";

    OpenFully(*screen);
    EXPECT_TRUE(canvas->Press("UIPause/btnAction"));
    EXPECT_EQ(screen->actions, 1);

    EXPECT_TRUE(canvas->Press("UIPause/btnClose"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(screen->IsShown());

    // The second round would show a close handler lost by the first Hide, as the screen would stay
    // open, or one added twice, as the after-hide count would pass 2.
    OpenFully(*screen);
    EXPECT_TRUE(canvas->Press("UIPause/btnClose"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(screen->afterHides, 2) << "the close hook is installed again on each show, and only once";
}

TEST_F(UIBaseTest, SubscriptionsLastFromShowUntilHide) {
    TestScreen* screen = Screen("UIPause");
    EventBus& events = world.engine().events();
    events.Emit("TEST_EVENT");
    EXPECT_EQ(screen->events, 0);

    OpenFully(*screen);
    events.Emit("TEST_EVENT");
    EXPECT_EQ(screen->events, 1);

    CloseFully(*screen);
    events.Emit("TEST_EVENT");
    EXPECT_EQ(screen->events, 1);
    // The subscription is really removed from the bus. A handler that merely ignored events while
    // hidden would still be found here.
    EXPECT_FALSE(events.HasSubscribers("TEST_EVENT"));

    OpenFully(*screen);
    events.Emit("TEST_EVENT");
    EXPECT_EQ(screen->events, 2);
}

// Show is called once on an open screen and once on a closing one. If either call subscribed
// without removing the old listener, a single event would be counted twice.
TEST_F(UIBaseTest, ShowingAgainWhileShownOrClosingKeepsOneSetOfListeners) {
    TestScreen* screen = Screen("UIPause");
    EventBus& events = world.engine().events();
    OpenFully(*screen);
    screen->Show();
    screen->Hide();
    screen->Show();
    Seconds(UIBase::SHOW_SECONDS);
    events.Emit("TEST_EVENT");
    EXPECT_EQ(screen->events, 1);
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(UIBaseTest, TesterPanelFollowsTheTesterFlagOnEachShow) {
    TestScreen* screen = Screen("UIHomeSetting", false);
    OpenFully(*screen);
    EXPECT_FALSE(screen->hackObj->activeSelf());
    CloseFully(*screen);

    // The panel was hidden on the first show. The flag is read on each Show, so the change takes
    // effect with the next opening and the screen need not be rebuilt.
    manager->SetTester(true);
    EXPECT_TRUE(Constant::IS_TESTER_TOVIK());
    OpenFully(*screen);
    EXPECT_TRUE(screen->hackObj->activeSelf());
}
