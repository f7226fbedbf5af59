/*
 * Leads the player through a first run with a chain of hints. OnFirstTap starts the game, the
 * timers and the first link; each handler in the chain shows a hint and then listens for the next
 * event. Update polls the game state and emits the awaited event once its condition holds, except
 * for the enemy's appearance, which SpawnEnemy emits itself. Choosing and showing a hint are
 * separate: OnStep sets currentStep, and ShowTut displays it, at once or when a handler calls for
 * it. Finishing and quitting both end in TutorialDone.
 */
#include "screens/TutorialController.h"

#include "core/Constant.h"
#include "core/RunControl.h"
#include "data/DataTutorial.h"
#include "enemies/EnemyPool.h"
#include "platform/Camera.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "screens/PopupTut.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"

namespace {

bool Shown(const UIBase* screen) { return screen != nullptr && screen->IsShown(); }

// Asks for at least one kill rather than exactly one, as Update may look only after a hint has
// closed and more enemies have died by then.
bool KilledOne() {
    const RunControl* run = RunControl::Instance();
    return run != nullptr && run->CurrentKillCount() >= 1;
}

bool LevelReached(int32_t level) {
    const SkillController* skills = SkillController::Instance();
    return skills != nullptr && skills->CurrentLevel() >= level;
}

// The end-of-day screen has traded every level-up of the day for a skill.
bool SkillsTaken() {
    const UIManager* ui = UIManager::Instance();
    const SkillController* skills = SkillController::Instance();
    // An empty pending list is not enough, since it is also empty before a level-up has been
    // earned; the end-of-day screen has to be up as well.
    return ui != nullptr && skills != nullptr && Shown(ui->uiEndDay) && skills->LstPendingUpgrade().empty();
}

bool AtHome() {
    const UIManager* ui = UIManager::Instance();
    const RunControl* run = RunControl::Instance();
    return ui != nullptr && run != nullptr && run->State == GameState::MainUi && Shown(ui->uiHome) &&
           !Shown(ui->uIPopupWin) && !Shown(ui->uIPopupLose);
}

}  // namespace

// Emits at most one event per call. While a delayed hint is pending it does nothing, so the next
// link cannot overtake that hint.
void TutorialController::Update() {
    if (!running_ || awaited_.empty() || showPending_) return;
    // Leaving the run before its last hint, by dying or giving up, is leaving the tutorial.
    if (awaited_ != Constant::TUT_ON_UI_INIT_DONE && AtHome()) {
        engine().events().Emit(Constant::TUT_ON_QUIT_TUT);
        return;
    }
    // An open hint still has currentStep on itself while currentId is one ahead. Emitting now
    // would show the same step again and raise currentId twice, skipping a step; the popup's click
    // moves currentStep on first.
    if (popupTut != nullptr && popupTut->IsShown()) return;
    // A hint never opens over the pause screen; the moment is told once the run goes on.
    if (const UIManager* ui = UIManager::Instance(); ui != nullptr && Shown(ui->uIPauseInGame)) return;
    if (Reached(awaited_)) engine().events().Emit(awaited_);
}

// An event without a condition here counts as not reached, so it has to be emitted from elsewhere,
// as TUT_ON_FIRST_ENEMY_IN_SCENE is.
bool TutorialController::Reached(std::string_view event) const {
    if (event == Constant::TUT_ON_FIRST_ENEMY_DIE) return KilledOne();
    if (event == Constant::TUT_ON_FIRST_LEVEL_REACH) return LevelReached(1);
    if (event == Constant::TUT_ON_SECONDS_LEVEL_REACH) return LevelReached(2);
    if (event == Constant::TUT_ON_THIRD_LEVEL_REACH) return LevelReached(3);
    if (event == Constant::TUT_ON_FIRST_SKILL_MAX) return SkillsTaken();
    // The tutorial level is over once the day after the skills were taken is under way.
    if (event == Constant::TUT_ON_LEVEL_TUT_END) {
        const RunControl* run = RunControl::Instance();
        // If the skills were taken on wave 1, this holds from wave 2 on, and only in gameplay, not
        // on a screen between the days.
        return run != nullptr && run->State == GameState::Gameplay && run->CurrentWave() > lessonDay_;
    }
    if (event == Constant::TUT_ON_UI_INIT_DONE) return AtHome();
    return false;
}

// The timers and subscriptions hold callbacks that use this object, so they are released with it.
void TutorialController::OnDestroyed() {
    disposables.Dispose();
    chain_.Dispose();
    quit_.Dispose();
    tapHook_.Dispose();
}

// Turns the configured object names into pointers on this canvas, so the canvas objects must exist
// by now. It must not run during the tutorial: currentStep points into tutorialSteps, which is
// cleared and refilled here.
void TutorialController::Setup(const DataTutorial& data, const UiCanvas& canvas) {
    enemyToSpawn = engine().scene().FindTemplate(data.enemyToSpawn);
    levelExp = data.levelExp;
    tutorialSteps.clear();
    for (const TutorialStepConfig& config : data.tutorialSteps) {
        TutorialStep step;
        step.showBlackBG = config.showBlackBG;
        step.WaitCondition = config.WaitCondition;
        step.overideAnchor = config.overideAnchor;
        step.anchor = config.anchor;
        if (GameObject* target = canvas.FindObject(config.targetAnchor)) step.targetAnchor = &target->transform();
        if (GameObject* button = canvas.FindObject(config.interactButton))
            step.interactButton = button->GetComponent<UiButton>();
        step.textKey = config.textKey;
        step.activeHand = config.activeHand;
        step.hideOnClick = config.hideOnClick;
        tutorialSteps.push_back(step);
    }
}

// Shows the tap prompt and waits; nothing else starts before the tap. An earlier hook is dropped
// first, so calling this twice does not start the game twice on one tap.
void TutorialController::StartTutorial() {
    if (popupTaptoPlay == nullptr) return;
    popupTaptoPlay->SetActive(true);
    tapHook_.Dispose();
    if (auto* tap = popupTaptoPlay->GetComponent<UiButton>())
        tapHook_ = tap->onClick().ConnectDisposable([this] { OnFirstTap(); });
}

// Drops the tap hook at once so that one tap counts, then resets the progress left by an earlier
// tutorial. Old timers are disposed before new ones are added.
void TutorialController::OnFirstTap() {
    tapHook_.Dispose();
    if (popupTaptoPlay != nullptr) popupTaptoPlay->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->StartGame();
    running_ = true;
    currentId = 0;
    currentStep = nullptr;
    firstEnemy = true;
    if (popupTut != nullptr) popupTut->OnClicked = [this] { OnStep(); };
    disposables.Dispose();
    disposables.Reset();
    UseTutorialLevels();
    Scheduler& scheduler = engine().scheduler();
    disposables.Add(scheduler.After(FIRST_STEP_DELAY, [this] { OnStep(); }));
    disposables.Add(scheduler.After(SPAWN_START_DELAY, [this] { StartSpawning(SPAWN_INTERVAL); }));
    disposables.Add(scheduler.Every(EXTRA_SPAWN_EVERY, [this] { StartSpawning(EXTRA_SPAWN_INTERVAL); }));
    ListenChain(Constant::TUT_ON_FIRST_ENEMY_IN_SCENE, &TutorialController::OnFirstEnemyInScene);
    quit_.Dispose();
    // The quit subscription has its own handle because chain_ is replaced at each link and
    // OnFirstSkillMax empties disposables; it has to outlast both.
    quit_ = engine().events().SubscribeDisposable(Constant::TUT_ON_QUIT_TUT,
                                                  [this](const EventPayload&) { OnOutTut(); });
}

void TutorialController::StartSpawning(float interval) {
    disposables.Add(engine().scheduler().Every(interval, [this] { SpawnEnemy(); }));
}

// Places one enemy per tutorial at a random point within the screen edges. The first attempt
// clears firstEnemy, even when it fails, so later ticks of the spawn timers return at once and the
// error is logged once.
void TutorialController::SpawnEnemy() {
    if (!firstEnemy) return;
    const ResolutionManager* screen = ResolutionManager::Instance();
    if (enemyToSpawn == nullptr || screen == nullptr) {
        DebugCustom::LogError("Null Enemy Stats");
        firstEnemy = false;
        return;
    }
    Random& random = engine().random();
    pos = {random.Range(screen->ScreenLeftEdge(), screen->ScreenRightEdge()),
           random.Range(screen->ScreenBottomEdge(), screen->ScreenTopEdge()), 0.0f};
    EnemyPool::SpawnEnemy(*enemyToSpawn, pos);
    firstEnemy = false;
    // pos has to be set before this, because the handler aims the hint at it.
    engine().events().Emit(Constant::TUT_ON_FIRST_ENEMY_IN_SCENE, EventPayload::Of(pos));
}

// Runs after the first delay and on clicks in the popup. A step with WaitCondition is merely
// selected here and is shown later by the handler of its event. A click after the last step ends
// the tutorial.
void TutorialController::OnStep() {
    if (currentId >= tutorialSteps.size()) {
        TutorialDone();
        return;
    }
    currentStep = &tutorialSteps[currentId];
    if (!currentStep->WaitCondition) ShowTut();
}

void TutorialController::ShowTutAfter(float seconds) {
    // Holds Update back until ShowTut clears the flag.
    showPending_ = true;
    disposables.Add(engine().scheduler().After(seconds, [this] { ShowTut(); }));
}

void TutorialController::ShowTut() {
    showPending_ = false;
    if (currentStep == nullptr || popupTut == nullptr) {
        DebugCustom::LogError("Wrong Logic Tutorial");
        return;
    }
    popupTut->Show();
    const TutorialStep& step = *currentStep;
    popupTut->InitTut(Helper::GetTranslation(step.textKey), step.showBlackBG, step.overideAnchor, step.targetAnchor,
                      step.anchor, step.interactButton, step.activeHand, step.hideOnClick);
    ++currentId;
}

// Call it before ShowTut, which hands the step's anchor to the popup. The new anchor is written
// into the stored step and replaces the configured one.
void TutorialController::SetAnchor(const Vector3& position) {
    const Camera* camera = Camera::main();
    if (popupTut == nullptr || camera == nullptr) return;
    popupTut->PlaceHighlight(camera->WorldToCanvasPoint(position));
    // The hint box hangs below the highlight rather than over the enemy it points at.
    if (currentStep != nullptr)
        currentStep->anchor = popupTut->childRect->anchoredPosition() + Vector2{0.0f, PopupTut::BOX_GAP};
}

// Leaving early also marks the player's tutorial as done, since OnOutTut comes here too. Clearing
// awaited_ and running_ puts Update to rest.
void TutorialController::TutorialDone() {
    disposables.Dispose();
    disposables.Reset();
    if (Player* player = Player::Instance()) player->SetTutDone();
    if (popupTut != nullptr) {
        popupTut->OnClicked = nullptr;
        popupTut->Hide();
    }
    StopListening();
    quit_.Dispose();
    tapHook_.Dispose();
    showPending_ = false;
    RestoreLevels();
    running_ = false;
}

// Saves the normal experience value before replacing it; a levelExp of 0 or less leaves levels as
// they are. RestoreLevels has to run before this is called again, or the tutorial's value would be
// saved as the normal one.
void TutorialController::UseTutorialLevels() {
    SkillController* skills = SkillController::Instance();
    if (skills == nullptr || levelExp <= 0.0f) return;
    runLevelExp_ = skills->lvl1Exp;
    skills->lvl1Exp = levelExp;
    skills->GetNextExp();
}

void TutorialController::RestoreLevels() {
    SkillController* skills = SkillController::Instance();
    if (skills == nullptr || runLevelExp_ <= 0.0f) return;
    skills->lvl1Exp = runLevelExp_;
    // Zero means nothing is saved, so a second call changes nothing.
    runLevelExp_ = 0.0f;
    if (skills->IngameSkillData() != nullptr) skills->GetNextExp();
}

void TutorialController::OnOutTut() {
    TutorialDone();
}

// Replaces the previous link, so a single event is awaited at a time. awaited_ tells Update what
// to test for and chain_ holds the subscription that answers it, so the two are set and cleared
// together.
void TutorialController::ListenChain(std::string_view event, void (TutorialController::*handler)()) {
    StopListening();
    awaited_ = event;
    chain_ = engine().events().SubscribeDisposable(event, [this, handler](const EventPayload&) { (this->*handler)(); });
}

void TutorialController::StopListening() {
    chain_.Dispose();
    awaited_ = {};
}

void TutorialController::OnFirstEnemyInScene() {
    StopListening();
    SetAnchor(pos);
    ShowTut();
    ListenChain(Constant::TUT_ON_FIRST_ENEMY_DIE, &TutorialController::OnFirstEnemyDie);
}

// The next event is already awaited while the hint is delayed, but showPending_ keeps Update from
// emitting it before the hint has appeared.
void TutorialController::OnFirstEnemyDie() {
    StopListening();
    SetAnchor(pos);
    ShowTutAfter(ENEMY_DIE_HINT_DELAY);
    ListenChain(Constant::TUT_ON_FIRST_LEVEL_REACH, &TutorialController::OnFirstLevelReach);
}

void TutorialController::OnFirstLevelReach() {
    StopListening();
    ShowTut();
    ListenChain(Constant::TUT_ON_SECONDS_LEVEL_REACH, &TutorialController::OnSecondsLevelReach);
}

void TutorialController::OnSecondsLevelReach() {
    StopListening();
    ShowTut();
    StartSpawning(EXTRA_SPAWN_INTERVAL);
    ListenChain(Constant::TUT_ON_THIRD_LEVEL_REACH, &TutorialController::OnThirdLevelReach);
}

void TutorialController::OnThirdLevelReach() {
    StopListening();
    ShowTut();
    StartSpawning(EXTRA_SPAWN_INTERVAL);
    ListenChain(Constant::TUT_ON_FIRST_SKILL_MAX, &TutorialController::OnFirstSkillMax);
}

void TutorialController::OnFirstSkillMax() {
    StopListening();
    // Remembers the wave on which the skills were taken, for Reached to compare with.
    if (const RunControl* run = RunControl::Instance()) lessonDay_ = run->CurrentWave();
    ShowTut();
    // Ends the spawn timers; the bag is then reset because OnLevelTutEnd adds its own timers to
    // it.
    disposables.Dispose();
    disposables.Reset();
    ListenChain(Constant::TUT_ON_LEVEL_TUT_END, &TutorialController::OnLevelTutEnd);
}

void TutorialController::OnLevelTutEnd() {
    StopListening();
    showPending_ = true;
    // Two delays in a row: the hint first, then the end of the run, counted from the moment the
    // hint appears. Both are in disposables, so TutorialDone cancels whichever is still waiting.
    disposables.Add(engine().scheduler().After(LEVEL_END_HINT_DELAY, [this] {
        ShowTut();
        disposables.Add(engine().scheduler().After(LEVEL_END_RUN_DELAY, [] {
            if (RunControl* run = RunControl::Instance()) run->EndGame();
        }));
    }));
    ListenChain(Constant::TUT_ON_UI_INIT_DONE, &TutorialController::OnUiInitDone);
}

// Last link of the chain: nothing is awaited after it, and the popup's click takes over through
// OnStep.
void TutorialController::OnUiInitDone() {
    StopListening();
    ShowTut();
}
