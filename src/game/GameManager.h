#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/GameState.h"
#include "platform/Disposable.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "services/Singleton.h"

class Enemy;
class IngameObject;
class StatsController;

// The conductor of a run: the game state, the day's countdown, the order in which the other managers
// hear that a run or a day starts or ends, and the rewards of a kill. The run's numbers live in the
// run record and the day's tuning in its wave configuration; nothing is cached here.
class GameManager : public Singleton<GameManager> {
public:
    // Seconds of scaled time between the end of a day's countdown and the day's rewards.
    static constexpr float END_DAY_DELAY = 2.0f;
    // Real seconds after each step of leaving a run, so the screens can follow.
    static constexpr float RETURN_HOME_STEP = 0.1f;
    static constexpr float HEAL_PICKUP_PERCENT = 10.0f;
    // The scatter radius of a coin drop grows by one unit for every this many coins.
    static constexpr float COINS_PER_SCATTER_UNIT = 5.0f;

    bool PlayFirstLogin = true;
    GameState State = GameState::MainUi;
    int32_t timeLeft = 0;
    bool ending = false;
    // True from EndGame until the next StartGame: the run's result is banked once.
    bool RunEnded() const { return runEnded_; }

    void OnDisable() override;

    StatsController* stats() const;
    int32_t CurrentWave() const;
    int32_t CurrentCoinCount() const;
    int32_t CurrentKillCount() const;
    float TimeLeft() const { return static_cast<float>(timeLeft); }
    float MaxMapTime() const;
    float GetHPMultiple() const;
    float GetDamageMultiple() const;

    void Init();
    void StartGame(bool firstTime);
    void StartWave();
    void EndGame();
    void ReturnHome();
    void SetState(GameState state) { State = state; }
    void OnTick();

    void OnEnemyDie(Enemy* enemy);
    void DropCoin(const Vector3& position, int32_t count);
    void ReceiveItem(IngameObject* pickup);
    void Vibrate();

    // Without the tester flag these go to the advertising service, which calls back only when the
    // advert was watched (reward) or closed (interstitial).
    void ShowAdsReward(const std::function<void()>& actionComplete, std::string_view placement);
    void ShowInterAds(const std::function<void()>& actionClose);

private:
    Routine EndDayRoutine();
    Routine ReturnHomeRoutine();

    Disposable tickSubscription_;
    bool runEnded_ = false;
};
