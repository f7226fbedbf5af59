#pragma once

#include <functional>
#include <vector>

#include "core/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Routine.h"

// The game's clock and launcher: turns scaled frame time into the one-second tick, hands the frame's
// time step to the spawner and the pickups, freezes and resumes the time scale for pausing screens and
// the player's death, and runs the start-up sequence that brings up the other managers in order.
class TimerSystem : public Behaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float TICK_SECONDS = 1.0f;

    static TimerSystem* Instance() { return instance_; }

    float tcount = 0.0f;
    bool firstOpen = true;
    GameState cachedGS = GameState::MainUi;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void Tick();
    void TimerUpdate(float t);
    void StopTimeScale();
    // The callback runs once t real seconds have passed, just before the freeze.
    void StopTimeScale(float t, std::function<void()> cb);
    void ReturnTimeScale();
    bool IsNormalGame() const;
    void WaitOneFrame(std::function<void()> cb);

    bool StartupDone() const { return startupDone_; }

private:
    Routine StartupSequence();

    static TimerSystem* instance_;
    bool startupStarted_ = false;
    bool startupDone_ = false;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> running_;
};
