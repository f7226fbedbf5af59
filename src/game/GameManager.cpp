/*
 * Turns timer ticks into a day's countdown and passes the start and end of a day or run to the
 * other managers in a fixed order. StartGame leads to StartWave, ticks run the day down through
 * OnTick, and EndDayRoutine closes it; EndGame banks the run and ReturnHome leaves it. State gates
 * the ticks, while runEnded_ and ending let each of the two exits happen once per StartGame. The
 * other managers are looked up at each use and skipped when absent.
 */
#include "game/GameManager.h"

#include "bridge/SDKZPManager.h"

#include "arena/IngameObject.h"
#include "arena/MapController.h"
#include "arena/WeatherController.h"
#include "core/Constant.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/FaultPoint.h"
#include "platform/PrefBatch.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

void GameManager::OnAwake() {
    // One object answers for three interfaces, so lower layers can reach it without knowing this
    // class. OnDestroyed has to release each one set here.
    WorldRegistry& registry = engine().registry();
    registry.Set<RunControl>(this);
    registry.Set<EnemyDeathListener>(this);
    registry.Set<ArenaRewards>(this);
}

void GameManager::OnDestroyed() {
    WorldRegistry& registry = engine().registry();
    registry.Release<RunControl>(this);
    registry.Release<EnemyDeathListener>(this);
    registry.Release<ArenaRewards>(this);
}

void GameManager::OnDisable() {
    tickSubscription_.Dispose();
}

StatsController* GameManager::stats() const {
    return StatsController::Instance();
}

int32_t GameManager::CurrentWave() const {
    const StatsController* s = stats();
    return s != nullptr ? s->CurrentWave() : 0;
}

int32_t GameManager::CurrentCoinCount() const {
    const StatsController* s = stats();
    return s != nullptr ? s->CurrentCoin() : 0;
}

int32_t GameManager::CurrentKillCount() const {
    const StatsController* s = stats();
    return s != nullptr ? s->CurrentKill() : 0;
}

float GameManager::MaxMapTime() const {
    const StatsController* s = stats();
    return s != nullptr ? static_cast<float>(s->WaveTime()) : 0.0f;
}

float GameManager::GetHPMultiple() const {
    const StatsController* s = stats();
    // Without stats the factor is 1, which leaves values unscaled, whereas the counts above fall
    // back to 0.
    return s != nullptr ? s->WaveHpmul() : 1.0f;
}

float GameManager::GetDamageMultiple() const {
    const StatsController* s = stats();
    return s != nullptr ? s->WaveDamageMul() : 1.0f;
}

void GameManager::Init() {
    // Dropping the old subscription first means a second Init still leaves one handler, so a tick
    // takes off one second rather than two.
    tickSubscription_.Dispose();
    tickSubscription_ = engine().events().SubscribeDisposable(Constant::TIMER_TICK_EVENT,
                                                              [this](const EventPayload&) { OnTick(); });
}

// A run's start and each day's start store the run record and whatever the profile gains as one
// commit.
void GameManager::StartGame(bool firstTime) {
    // The batch lives until the function returns, so it also spans the StartWave call below.
    PrefBatch start(engine().prefs());
    if (StatsController* s = stats()) s->StartGame();
    Player* player = Player::Instance();
    if (player != nullptr) player->StartGame();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusicBattle();
    // Both exit guards reopen here, so the new run can be ended and left in its turn.
    ending = false;
    runEnded_ = false;
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) ui->StartGame();
    if (!firstTime) {
        StartWave();
        return;
    }
    // The first-launch run waits in MainUi for the HUD's first tap, which calls StartWave.
    if (player != nullptr) player->SetTurn(true);
    if (ui != nullptr) ui->StartWave(true);
}

void GameManager::StartWave() {
    PrefBatch start(engine().prefs());
    State = GameState::Gameplay;
    if (StatsController* s = stats()) s->StartWave();
    FaultPoint::Hit("day-start");
    // Read after the stats have started the wave, because the day's length comes from them.
    timeLeft = static_cast<int32_t>(MaxMapTime());
    if (SkillController* skills = SkillController::Instance()) skills->StartWave();
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->StartWave();
    if (Player* player = Player::Instance()) player->StartWave();
    if (UIManager* ui = UIManager::Instance()) ui->StartWave(false);
    if (WeatherController* weather = WeatherController::Instance()) weather->SetWeather();
}

void GameManager::OnTick() {
    if (State != GameState::Gameplay) return;
    timeLeft -= 1;
    // With timeLeft at 1 this tick reaches 0 and starts the end of the day. A day of 0 seconds
    // ends on its first tick, and the clamp below hides the -1. The player and the game tick event
    // still receive this last tick.
    if (timeLeft <= 0) {
        timeLeft = 0;
        StartRoutine(EndDayRoutine());
    }
    if (Player* player = Player::Instance()) player->OnTick();
    engine().events().Emit(Constant::GAME_TICK_EVENT);
}

Routine GameManager::EndDayRoutine() {
    // Leaving Gameplay makes OnTick return early, so the countdown cannot start this routine again
    // during the wait.
    State = GameState::Pause;
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->EndWave();
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->EndWave();
    co_await Wait(END_DAY_DELAY);
    // The spawner and the pool end their wave before the wait. The stats then close the day ahead
    // of the item list, the player and the screens, which therefore run against finished numbers.
    if (StatsController* s = stats()) s->EndWave();
    if (ItemController* items = ItemController::Instance()) items->GetListAvaiable();
    if (Player* player = Player::Instance()) player->EndWave();
    if (UIManager* ui = UIManager::Instance()) ui->EndWave();
    engine().events().Emit(Constant::ON_END_DAY);
}

// Death, the die popup and giving up can each end a run; banking it twice would double the profile's
// totals, so only the first call counts.
void GameManager::EndGame() {
    if (runEnded_) return;
    // Set before the calls below, so an EndGame reached from one of them returns at once.
    runEnded_ = true;
    State = GameState::Pause;
    if (StatsController* s = stats()) s->BankRun();
    FaultPoint::Hit("run-end-banked");
    if (Player* player = Player::Instance()) player->EndGame();
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->EndGame();
    if (WeatherController* weather = WeatherController::Instance()) weather->ClearWeather();
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopupWin();
}

void GameManager::ReturnHome() {
    // The flag stays set until the next StartGame, so a repeated request does not start a second
    // routine.
    if (ending) return;
    ending = true;
    StartRoutine(ReturnHomeRoutine());
}

Routine GameManager::ReturnHomeRoutine() {
    State = GameState::MainUi;
    // Real time keeps these steps going even when scaled time stands still.
    co_await WaitReal(RETURN_HOME_STEP);
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->ClearPool();
    co_await WaitReal(RETURN_HOME_STEP);
    if (UIManager* ui = UIManager::Instance()) ui->ReturnHome();
    co_await WaitReal(RETURN_HOME_STEP);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(sound->musicHome, true);
}

void GameManager::OnEnemyDie(Enemy* enemy) {
    // dontDropOnDie skips everything here: the kill count, the experience, the coins and the death
    // event.
    if (enemy == nullptr || enemy->dontDropOnDie) return;
    // Serves as both the experience and the number of coins. An enemy without stats gives 0 of
    // each but still counts as a kill.
    const int32_t expDrop = enemy->enemyStats ? enemy->enemyStats->ExpDrop : 0;
    if (StatsController* s = stats()) {
        s->AddKill();
        // A boss adds to both totals, since AddKill has already counted it.
        if (dynamic_cast<const Boss*>(enemy) != nullptr) s->AddBossKill();
    }
    if (SkillController* skills = SkillController::Instance()) skills->AddExp(expDrop);
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && expDrop > 0) sound->PlayRevicedExpSound();
    DropCoin(enemy->transform().position(), expDrop);
    engine().events().Emit(Constant::ON_ENEMY_DIE);
}

void GameManager::DropCoin(const Vector3& position, int32_t count) {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    const int32_t coinValue = spawner != nullptr ? spawner->EnemyCoinValue() : 0;
    const MapController* map = MapController::Instance();
    // The division is done in floats: 10 coins scatter within a radius of 2, a single coin within
    // 0.2.
    const float radius = static_cast<float>(count) / COINS_PER_SCATTER_UNIT;
    for (int32_t i = 0; i < count; ++i) {
        Vector2 spot = Vector2(position) + Helper::InsideUnitCircle() * radius;
        // A kill near the edge could otherwise throw coins outside the map.
        if (map != nullptr) spot = map->ClampInMap(spot);
        IngameObject::SpawnCoin({spot.x, spot.y, position.z}, coinValue);
    }
}

void GameManager::ReceiveItem(IngameObject* pickup) {
    if (pickup == nullptr) return;
    switch (pickup->type) {
        case EItemInGame::Heal:
            if (Player* player = Player::Instance()) player->RecoverHpPercent(HEAL_PICKUP_PERCENT);
            break;
        case EItemInGame::coin:
            if (StatsController* s = stats()) s->AddCoin(pickup->value);
            SoundManager::Play(&SoundManager::revicedCoinSfx);
            break;
        case EItemInGame::Chest:
            break;
    }
}

void GameManager::Vibrate() {
    const Player* player = Player::Instance();
    DeviceServices* device = DeviceServices::Instance();
    if (player != nullptr && device != nullptr && player->GetVibrateSetting()) device->Vibrate();
}

void GameManager::ShowAdsReward(const std::function<void()>& actionComplete, std::string_view placement) {
    // Under this switch the callback runs at once and no ad is requested.
    if (Constant::IS_TESTER_TOVIK()) {
        if (actionComplete) actionComplete();
        return;
    }
    if (SDKZPManager* sdk = SDKZPManager::Instance()) {
        sdk->adsManager().ShowRewardedAdsStatus(actionComplete, std::string(placement), true);
    }
}

void GameManager::ShowInterAds(const std::function<void()>& actionClose) {
    if (Constant::IS_TESTER_TOVIK()) {
        if (actionClose) actionClose();
        return;
    }
    if (SDKZPManager* sdk = SDKZPManager::Instance()) {
        sdk->adsManager().ShowInterAdsStatus(actionClose, std::string(Constant::INTERSTITIAL_SHOW), true);
    }
}
