#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Disposable.h"
#include "platform/DisposableGroup.h"
#include "platform/EventBus.h"
#include "platform/Vector3.h"
#include "screens/TutorialStep.h"
#include "services/Singleton.h"

class DataTutorial;
class GameObject;
class PopupTut;
class Template;
class UiCanvas;

// The guided first run: after the tap-to-play panel it places one enemy on the screen and walks the
// hint steps in order. A step that waits for its game event is made current when the hint before it is
// answered and shown by that event's handler; the others show as soon as the hint before is answered.
// The events form one chain, each handler listening for the next. The controller tells the chain
// itself when the game has reached the moment it waits for, but only once the hint before has been
// answered, so a player who levels up on the kill that ends the first enemy still reads every hint in
// turn. When the steps run out, or the player leaves the tutorial run, the profile records it as done.
class TutorialController : public Singleton<TutorialController> {
public:
    static constexpr float FIRST_STEP_DELAY = 2.0f;
    static constexpr float SPAWN_START_DELAY = 2.0f;
    static constexpr float SPAWN_INTERVAL = 0.5f;
    static constexpr float EXTRA_SPAWN_EVERY = 30.0f;
    static constexpr float EXTRA_SPAWN_INTERVAL = 0.3f;
    static constexpr float ENEMY_DIE_HINT_DELAY = 1.0f;
    static constexpr float LEVEL_END_HINT_DELAY = 2.0f;
    static constexpr float LEVEL_END_RUN_DELAY = 2.0f;

    std::vector<TutorialStep> tutorialSteps;
    const Template* enemyToSpawn = nullptr;
    PopupTut* popupTut = nullptr;
    GameObject* popupTaptoPlay = nullptr;

    void Update() override;
    void OnDestroyed() override;

    // Takes the authored steps, finding the widgets they name on the canvas; a name that is not there
    // leaves that step without it.
    void Setup(const DataTutorial& data, const UiCanvas& canvas);
    float levelExp = 0.0f;

    // Shows the tap-to-play panel; its tap then starts the tutorial (OnFirstTap), once.
    void StartTutorial();
    void OnFirstTap();
    void SpawnEnemy();
    void OnStep();
    void ShowTut();
    void SetAnchor(const Vector3& position);
    void TutorialDone();
    void OnOutTut();

    size_t CurrentId() const { return currentId; }
    bool IsRunning() const { return running_; }

private:
    void ListenChain(std::string_view event, void (TutorialController::*handler)());
    void StopListening();
    // Whether the game has come to the moment a chain event stands for.
    bool Reached(std::string_view event) const;
    void ShowTutAfter(float seconds);
    void UseTutorialLevels();
    void RestoreLevels();
    void StartSpawning(float interval);
    void OnFirstEnemyInScene();
    void OnFirstEnemyDie();
    void OnFirstLevelReach();
    void OnSecondsLevelReach();
    void OnThirdLevelReach();
    void OnFirstSkillMax();
    void OnLevelTutEnd();
    void OnUiInitDone();

    size_t currentId = 0;
    TutorialStep* currentStep = nullptr;
    DisposableGroup disposables;
    bool firstEnemy = false;
    Vector3 pos;
    Disposable chain_;
    // The chain event listened for, empty when none.
    std::string_view awaited_;
    bool showPending_ = false;
    float runLevelExp_ = 0.0f;
    int32_t lessonDay_ = 0;
    Disposable quit_;
    Disposable tapHook_;
    bool running_ = false;
};
