/*
 * Drives the tutorial from the first tap to its end and checks what the player sees and what is
 * stored. A test replaces the controller's step list, starts it, lets frames pass until a hint
 * opens, and then answers the hint or emits the event the next step waits for. An open hint
 * normally stops game time, so the waits count real time while the enemy timers stand still.
 * Completion is read from the player's profile, and the placing of the tutorial enemy is observed
 * through the event bus.
 */
#include "ScreenWorld.h"

#include <string>
#include <vector>

#include "core/Constant.h"
#include "platform/CanvasFit.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UiText.h"
#include "screens/PopupTut.h"
#include "screens/TutorialController.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"

namespace {

// Makes a step with no anchor and no button, so nothing is highlighted unless the test sets one.
// With wait false the step needs no event: it comes after the first delay or straight after the
// previous answer. With wait true it stays back until its own event.
TutorialStep Step(const char* text, bool wait) {
    TutorialStep step;
    step.textKey = text;
    step.WaitCondition = wait;
    return step;
}

class TutorialControllerTest : public ScreenWorld {
protected:
    // The overlays must be gone before the first press, as they would otherwise lie over the
    // tutorial's widgets.
    void SetUp() override {
        LaunchPastOverlays();
        enemiesPlaced = 0;
        // The handler captures the fixture, so its lifetime matters. The Disposable is a member of
        // this derived class and is therefore destroyed before the world in the base class, whose
        // event bus it refers to.
        placed = world.engine().events().SubscribeDisposable(Constant::TUT_ON_FIRST_ENEMY_IN_SCENE,
                                                             [this](const EventPayload& at) {
                                                                 ++enemiesPlaced;
                                                                 placedAt = at.point;
                                                             });
    }
    // The time scale is static and outlives the world. A test that ends with a hint open leaves it
    // at 0, which would freeze game time for the next test.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    TutorialController& tutorial() { return *TutorialController::Instance(); }
    PopupTut& popup() { return *tutorial().popupTut; }
    // Starts the tutorial by a direct call, without the tap panel and without starting the day.
    // The list is replaced first, so the shipped steps do not take part.
    void Begin(std::vector<TutorialStep> steps) {
        tutorial().tutorialSteps = std::move(steps);
        tutorial().OnFirstTap();
    }
    bool HintShown() { return popup().IsShown(); }
    std::string HintText() { return popup().textTutorial->text(); }
    // The tap a person or the autoplay bot makes on a shown hint.
    void Answer() {
        // The hint must finish opening before it can take the press, and the second wait lets it
        // close so that its follow-up has run. A failed ASSERT here leaves only this helper; the
        // calling test continues.
        Seconds(UIBase::SHOW_SECONDS);
        ASSERT_TRUE(canvas->Press("PopupTut/Black"));
        Seconds(UIBase::HIDE_SECONDS);
    }
    // The extra frame gives a hint that answers the event time to open before the caller looks.
    void Emit(std::string_view event) {
        world.engine().events().Emit(event);
        world.Step();
    }
    bool TutDone() { return world.player().IsPlayTut(); }

    int enemiesPlaced = 0;
    Vector3 placedAt;
    Disposable placed;
};

// The shipped data names widgets by text and the controller holds pointers. Each comparison is
// between two booleans: a step must have a pointer exactly when its authored name is not empty, so
// a misspelt name fails and so does an unexpected pointer.
TEST_F(TutorialControllerTest, ShippedStepsFindTheirEnemyAndWidgets) {
    const DataTutorial& data = Shipped().data.dataTutorial;
    ASSERT_EQ(tutorial().tutorialSteps.size(), data.tutorialSteps.size());
    EXPECT_NE(tutorial().enemyToSpawn, nullptr);
    for (size_t i = 0; i < data.tutorialSteps.size(); ++i) {
        const TutorialStepConfig& authored = data.tutorialSteps[i];
        const TutorialStep& step = tutorial().tutorialSteps[i];
        EXPECT_EQ(step.targetAnchor != nullptr, !authored.targetAnchor.empty()) << authored.targetAnchor;
        EXPECT_EQ(step.interactButton != nullptr, !authored.interactButton.empty()) << authored.interactButton;
    }
}

// StartTutorial only puts up the panel. The tap on it starts both the day and the tutorial.
TEST_F(TutorialControllerTest, TheTapToPlayPanelStartsTheDayAndTheTutorialOnce) {
    tutorial().tutorialSteps = {Step("tut_move", false)};
    tutorial().StartTutorial();
    ASSERT_TRUE(tutorial().popupTaptoPlay->activeInHierarchy());
    EXPECT_FALSE(tutorial().IsRunning());
    ASSERT_TRUE(canvas->Press("UIInGame/firstTapPanel"));
    EXPECT_TRUE(tutorial().IsRunning());
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_FALSE(tutorial().popupTaptoPlay->activeInHierarchy());
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(HintShown());
    Answer();
    EXPECT_TRUE(TutDone());

    // The panel is switched on by hand to allow another tap. By now the profile says the tutorial
    // is done, so the tap must not start it again.
    tutorial().popupTaptoPlay->SetActive(true);
    ASSERT_TRUE(canvas->Press("UIInGame/firstTapPanel"));
    EXPECT_FALSE(tutorial().IsRunning()) << "a later tap of the panel is the run's alone";
}

// Even with no steps the controller runs until the first step is due, and only then finds that
// nothing is left and records completion.
TEST_F(TutorialControllerTest, AnEmptyStepListEndsTheTutorialAtOnce) {
    Begin({});
    EXPECT_TRUE(tutorial().IsRunning());
    EXPECT_FALSE(TutDone());
    Seconds(TutorialController::FIRST_STEP_DELAY);
    EXPECT_FALSE(tutorial().IsRunning());
    EXPECT_TRUE(TutDone());
    EXPECT_FALSE(popup().IsShown());
    Seconds(10.0f);
    EXPECT_EQ(enemiesPlaced, 0) << "ending cancels the enemy timers";
}

// Both steps wait for events, so no hint stops game time before the enemy arrives.
TEST_F(TutorialControllerTest, ExactlyOneTutorialEnemyIsPlacedInView) {
    Begin({Step("tut_first_enemy", true), Step("tut_first_enemy_die", true)});
    // Read after the start but before any time has passed, so the tutorial enemy is not yet in
    // this count.
    const int before = world.spawner().CurrentEnemy();
    Seconds(TutorialController::SPAWN_START_DELAY + TutorialController::SPAWN_INTERVAL);
    ASSERT_EQ(enemiesPlaced, 1);
    EXPECT_EQ(world.spawner().CurrentEnemy(), before + 1);
    const ResolutionManager& screen = *ResolutionManager::Instance();
    EXPECT_TRUE(screen.IsPointInScreen(placedAt)) << placedAt.x << ", " << placedAt.y;
    EXPECT_TRUE(HintShown()) << "the enemy's hint";
    EXPECT_TRUE(popup().childRect->gameObject().activeSelf()) << "the highlight marks the enemy";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Answer();
    // Answering has let game time run again. The wait is longer than the extra spawn interval, so
    // at least one later tick falls within it.
    Seconds(TutorialController::EXTRA_SPAWN_EVERY + 5.0f);
    EXPECT_EQ(enemiesPlaced, 1) << "later spawn ticks place nothing";
}

// Walks through five steps: the first two follow clicks, the other three wait for the enemy's
// arrival, its death and the first level. Each answer frees the next step, and an event counts
// only while its own step is the one waiting.
TEST_F(TutorialControllerTest, StepsShowOnClickOrOnTheirEventInListOrder) {
    Begin({Step("tut_move", false), Step("tut_auto_attack", false), Step("tut_first_enemy", true),
           Step("tut_first_enemy_die", true), Step("tut_first_level", true)});
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_move")) << "the step's text from the language file";
    EXPECT_FALSE(popup().childRect->gameObject().activeSelf()) << "nothing to highlight";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "game time waits for the answer";
    // The enemy timers run on game time, which is stopped, so five real seconds bring no enemy.
    Seconds(5.0f);
    EXPECT_EQ(enemiesPlaced, 0);

    Answer();
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_auto_attack")) << "a step that waits for nothing follows the click";
    // The hint on screen is step 1 counted from zero, so the id already points at the step to
    // come.
    EXPECT_EQ(tutorial().CurrentId(), 2u);
    Answer();
    EXPECT_FALSE(popup().IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    Seconds(TutorialController::SPAWN_INTERVAL);
    EXPECT_EQ(enemiesPlaced, 1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_first_enemy"));
    Answer();

    // The tutorial now waits for the kill. The level event is dropped, not kept for later, which
    // is why it has to be emitted again further down.
    Emit(Constant::TUT_ON_FIRST_LEVEL_REACH);
    EXPECT_FALSE(popup().IsShown()) << "an event out of its turn is not heard";
    Emit(Constant::TUT_ON_FIRST_ENEMY_DIE);
    EXPECT_FALSE(popup().IsShown()) << "the kill's hint comes a second later";
    Seconds(TutorialController::ENEMY_DIE_HINT_DELAY);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_first_enemy_die"));
    Answer();
    Emit(Constant::TUT_ON_FIRST_LEVEL_REACH);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_first_level"));
    EXPECT_FALSE(TutDone());
    Answer();
    EXPECT_TRUE(TutDone()) << "answering the last hint ends the tutorial";
    EXPECT_FALSE(tutorial().IsRunning());
}

// Quitting while a hint is open must close the hint, release game time and count as having done
// the tutorial.
TEST_F(TutorialControllerTest, QuittingIsRecordedInTheStoredProfile) {
    Begin({Step("tut_move", false), Step("tut_auto_attack", false)});
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(HintShown());
    Emit(Constant::TUT_ON_QUIT_TUT);
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup().IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(TutDone());
    // Read from the raw preferences rather than the player object, which proves that the flag was
    // saved and not just set in memory.
    const std::string stored = world.engine().prefs().GetString(Constant::PLAYER_DATA(), "");
    EXPECT_NE(stored.find("\"IsPlayTut\":true"), std::string::npos) << stored;
    Seconds(10.0f);
    EXPECT_EQ(enemiesPlaced, 0) << "no tutorial timer outlives the quit";
}

// The hint lies over the button it points at, so the player's one tap has to serve both: it closes
// the hint, and the controller then presses the button on the player's behalf.
TEST_F(TutorialControllerTest, AHighlightedButtonIsPressedOnceTheHintCloses) {
    int presses = 0;
    UiButton* pause = canvas->FindObject("UIInGame/btnPause")->GetComponent<UiButton>();
    ASSERT_NE(pause, nullptr);
    // Declared after the counter, so it is destroyed first and the handler cannot touch a counter
    // that is gone.
    Disposable hook = pause->onClick().ConnectDisposable([&presses] { ++presses; });
    TutorialStep step = Step("tut_move", false);
    step.interactButton = pause;
    // The second step waits for an enemy, so answering the first does not end the tutorial.
    Begin({step, Step("tut_first_enemy", true)});
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(popup().CurrentButton(), pause);
    EXPECT_EQ(presses, 0);
    Answer();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(popup().CurrentButton(), nullptr);
}

// Canvas y grows downwards, so a box below the bar starts at or after the bar's yMax.
TEST_F(TutorialControllerTest, AHintOnAWidgetHangsBelowItWholeOnTheCanvas) {
    GameObject* bar = canvas->FindObject("UIInGame/levelBar");
    ASSERT_NE(bar, nullptr);
    TutorialStep step = Step("tut_first_level", false);
    step.targetAnchor = &bar->transform();
    Begin({step});
    // The additional opening time lets the box come to rest before it is measured.
    Seconds(TutorialController::FIRST_STEP_DELAY + UIBase::SHOW_SECONDS);
    ASSERT_TRUE(HintShown());
    const Rect box = popup().rectTut->rect();
    const Rect widget = bar->GetComponent<RectTransform>()->rect();
    EXPECT_GE(box.y, widget.yMax());
    EXPECT_GE(box.x, 0.0f);
    EXPECT_LE(box.xMax(), CanvasFit::CANVAS_WIDTH);
    EXPECT_NEAR(box.x + box.width / 2.0f, widget.x + widget.width / 2.0f, 1.0f) << "centred under the bar";
}

// A pause owns the time scale. The scale is set to 1 before the hint opens and to 0 before it
// closes, the opposite of what a hint would set, so a write at either moment would show.
TEST_F(TutorialControllerTest, AHintDuringAPauseLeavesTheTimeScaleAlone) {
    world.run().SetState(GameState::Pause);
    Time::SetTimeScale(1.0f);
    Begin({Step("tut_move", false), Step("tut_first_enemy", true)});
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(HintShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(0.0f);
    Answer();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TutorialControllerTest, SettingsReplayTheTutorialAfterItWasDone) {
    // An empty list is the shortest way to a finished tutorial.
    Begin({});
    Seconds(TutorialController::FIRST_STEP_DELAY);
    ASSERT_TRUE(TutDone());
    world.run().EndGame();
    manager->ReturnHome();
    Seconds(2.0f);
    tutorial().tutorialSteps = {Step("tut_move", false)};
    manager->OpenHomeSetting();
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(canvas->Press("UIHomeSetting/btnTutorial"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(manager->uIHomeSetting->IsShown());
    // The profile already says done, and a plain tap would start only the run. The settings button
    // is what makes this tap start the tutorial again.
    ASSERT_TRUE(canvas->Press("UIInGame/firstTapPanel"));
    EXPECT_TRUE(tutorial().IsRunning());
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    Seconds(TutorialController::FIRST_STEP_DELAY);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(HintText(), Helper::GetTranslation("tut_move"));
}

}  // namespace
