#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "arena/ArenaRewards.h"
#include "core/RunControl.h"
#include "enemies/EnemyDeathListener.h"
#include "platform/Disposable.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "services/Singleton.h"

class Enemy;
class IngameObject;
class StatsController;

// The conductor of a run, serving the run's controls to the layers below: the game state, the day's countdown, the order in which the other managers
// hear that a run or a day starts or ends, and the rewards of a kill. The run's numbers live in the
// run record and the day's tuning in its wave configuration; nothing is cached here.
class GameManager : public Singleton<GameManager>,
                    public RunControl,
                    public EnemyDeathListener,
                    public ArenaRewards {
public:
    // Seconds of scaled time between the end of a day's countdown and the day's rewards.
    static constexpr float END_DAY_DELAY = 2.0f;
    // Real seconds after each step of leaving a run, so the screens can follow.
    static constexpr float RETURN_HOME_STEP = 0.1f;
    static constexpr float HEAL_PICKUP_PERCENT = 10.0f;
    // The scatter radius of a coin drop grows by one unit for every this many coins.
    static constexpr float COINS_PER_SCATTER_UNIT = 5.0f;

    using Singleton<GameManager>::Instance;

    // True from EndGame until the next StartGame: the run's result is banked once.
    bool RunEnded() const override { return runEnded_; }

    void OnDisable() override;

    StatsController* stats() const;
    int32_t CurrentWave() const override;
    int32_t CurrentCoinCount() const override;
    int32_t CurrentKillCount() const override;
    float MaxMapTime() const override;
    float GetHPMultiple() const override;
    float GetDamageMultiple() const override;

    void Init() override;
    void StartGame(bool firstTime) override;
    void StartWave() override;
    void EndGame() override;
    void ReturnHome() override;
    void OnTick();

    void OnEnemyDie(Enemy* enemy) override;
    void DropCoin(const Vector3& position, int32_t count) override;
    void ReceiveItem(IngameObject* pickup) override;
    void Vibrate() override;

    void ShowAdsReward(const std::function<void()>& actionComplete, std::string_view placement) override;
    void ShowInterAds(const std::function<void()>& actionClose) override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    Routine EndDayRoutine();
    Routine ReturnHomeRoutine();

    Disposable tickSubscription_;
    bool runEnded_ = false;
};
