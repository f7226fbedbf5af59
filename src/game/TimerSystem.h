#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/GameClock.h"
#include "core/GameState.h"
#include "platform/Routine.h"
#include "services/Singleton.h"

class GameObject;
class Transform;

// The game's clock and launcher: turns scaled frame time into the one-second tick, hands the frame's
// time step to the spawner and the pickups, freezes and resumes the time scale for pausing screens and
// the player's death, and runs the start-up sequence that brings up the other managers in order.
class TimerSystem : public Singleton<TimerSystem>, public GameClock {
public:
    using Singleton<TimerSystem>::Instance;

    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float TICK_SECONDS = 1.0f;
    // Real seconds the loading bar takes to fill at the first opening.
    static constexpr float LOADING_SECONDS = 7.0f;
    static constexpr std::string_view LOGIN_DAY_EVENT = "player_login_day_";

    float tcount = 0.0f;
    bool firstOpen = true;
    // The launch overlays on the screen canvas: the loading screen with its bar, whose horizontal
    // scale fills from 0 to 1, and the data-consent popup.
    GameObject* startScene = nullptr;
    Transform* loadingBar = nullptr;
    GameObject* gdprPopup = nullptr;
    GameState cachedGS = GameState::MainUi;

    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;
    void LateUpdate() override;

    void Tick();
    void TimerUpdate(float t);
    void StopTimeScale() override;
    void StopTimeScale(float t, std::function<void()> cb) override;
    void ReturnTimeScale() override;
    bool IsNormalGame() const override;
    void WaitOneFrame(std::function<void()> cb);

    bool StartupDone() const { return startupDone_; }

private:
    Routine StartupSequence();
    void ShowLoadingScreen();
    void OnLoadingDone();
    void LogLoginDay();

    bool startupStarted_ = false;
    bool startupDone_ = false;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> running_;
};
