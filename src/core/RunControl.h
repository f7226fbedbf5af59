#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/GameState.h"
#include "platform/Engine.h"

// What the screens and the units may ask of the run: its state, its figures and the steps of a run.
// The run manager, which sits above them all, serves it; they reach it through the world.
class RunControl {
public:
    static RunControl* Instance() { return Engine::Current<RunControl>(); }

    GameState State = GameState::MainUi;
    int32_t timeLeft = 0;
    bool ending = false;
    bool PlayFirstLogin = true;

    void SetState(GameState state) { State = state; }
    float TimeLeft() const { return static_cast<float>(timeLeft); }

    virtual bool RunEnded() const = 0;
    virtual int32_t CurrentWave() const = 0;
    virtual int32_t CurrentCoinCount() const = 0;
    virtual int32_t CurrentKillCount() const = 0;
    virtual float MaxMapTime() const = 0;
    virtual float GetHPMultiple() const = 0;
    virtual float GetDamageMultiple() const = 0;

    virtual void StartGame(bool firstTime) = 0;
    virtual void StartWave() = 0;
    virtual void EndGame() = 0;
    virtual void ReturnHome() = 0;
    virtual void Vibrate() = 0;
    // Without the tester flag these go to the advertising service, which calls back only when the
    // advert was watched (reward) or closed (interstitial).
    virtual void ShowAdsReward(const std::function<void()>& actionComplete, std::string_view placement) = 0;
    virtual void ShowInterAds(const std::function<void()>& actionClose) = 0;

protected:
    RunControl() = default;
    ~RunControl() = default;
};
