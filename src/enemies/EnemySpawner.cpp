/*
 * Runs the enemy side of a day: it draws packs from a spawn table on a timer, keeps the lists of
 * living enemies, bosses, bullets and zones, and steps the listed enemies every frame. Setup must
 * come before StartWave, which needs the spawn data and the templates. SpawnEnemy only places a
 * mark; the enemy itself arrives later through AddEnemy. OnUpdate fills one shared EnemyFrame and
 * passes it to the enemies. EndWave stops both timers before it clears the lists, so no new pack
 * is sent afterwards.
 */
#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "arena/FoodCanSpawnMark.h"
#include "arena/MapController.h"
#include "data/DataSpawn.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAreaStrike.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemySpawnMark.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/CircleCollider2D.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

void EnemySpawner::OnAwake() {
    EnemyAreaStrike::ServeIn(engine());
}

void EnemySpawner::OnDestroyed() {
    // The timer callbacks hold this pointer, so they must end before the spawner does.
    spawnDispose.Dispose();
    foodCanDispose.Dispose();
}

void EnemySpawner::Setup(const DataEnemy& enemies, const DataSpawn& spawns, const SpriteCache& sprites) {
    EnemyFactory::RegisterTemplates(scene(), enemies, sprites);
    // A missing sprite still gives a template with an empty one, because SpawnEnemy sends nothing
    // without the mark template.
    const Sprite* markSprite = sprites.Find(std::string(EnemyFactory::SPAWN_MARK_SPRITE));
    scene().RegisterTemplate(EnemySpawnMark::MakeTemplate(markSprite != nullptr ? *markSprite : Sprite(),
                                                          spawns.markAnimTime, spawns.markAnimInterval));
    // Kept by address, and currentWaveSets points into the same data, so it must stay alive and
    // unchanged while waves run.
    dataSpawn = &spawns;
    dataEnemy = &enemies;
    spawnOffset = spawns.spawnOffset;
    eSpawnMark = std::string(EnemySpawnMark::TEMPLATE_NAME);
}

void EnemySpawner::StartWave() {
    const StatsController* stats = StatsController::Instance();
    if (stats == nullptr || dataSpawn == nullptr) {
        DebugCustom::LogError("EnemySpawner: no run statistics or spawn data");
        return;
    }
    // Only empties the lists; despawning what they held is the work of EndWave.
    listActiveEnemy.clear();
    listActiveBoss.clear();
    // Days count from 1, and ChooseSpawnTable subtracts 1 for its index.
    const int day = std::max(1, stats->CurrentWave());
    ChooseSpawnTable(day);
    const float packs = stats->WaveEnemyPack();
    // The coin share is rounded up: 45 coins over 20 predicted enemies is 2.25, which becomes 3.
    predicEnemyNumb = packs * PREDICTED_ENEMIES_PER_PACK;
    // An enemy-count malus can take the packs to nothing; the day's coins then have no one to share them.
    predicCoinValue =
        predicEnemyNumb > 0.0f
            ? static_cast<int>(std::ceil(static_cast<float>(stats->configWave.coinWin) / predicEnemyNumb))
            : stats->configWave.coinWin;
    spawnDispose.Dispose();
    spawnDispose.Reset();
    // No Reset here, since SpawnFoodCan does its own before it adds a timer.
    foodCanDispose.Dispose();
    // Boss days are multiples of BOSS_DAY_EVERY from FIRST_BOSS_DAY on. The second boss is a
    // separate draw and may be the same one again.
    if (day >= FIRST_BOSS_DAY && day % BOSS_DAY_EVERY == 0) {
        SpawnBoss();
        if (day >= SECOND_BOSS_DAY) SpawnBoss();
    }
    SpawnFoodCan();
    // Leaves before the division by packs; the boss and the food can have already been sent.
    if (packs <= 0.0f) return;
    // If 40 seconds remain after the margin, 8 packs come 5 seconds apart.
    const float interval = static_cast<float>(stats->configWave.waveTime - PACK_TIME_MARGIN) / packs;
    spawnDispose.Add(engine().scheduler().Every(interval, [this] { WaveSpawnPack(); }));
}

// With 20 authored days, day 20 uses index 19 and day 21 draws an endless set, which then holds
// for the whole day. With no endless sets the table stays null and WaveSpawnPack sends nothing.
void EnemySpawner::ChooseSpawnTable(int day) {
    const std::vector<WaveSpawnSet>& days = dataSpawn->lstWaveSpawnSet;
    const std::vector<WaveSpawnSet>& endless = dataSpawn->lstEndlessSpawnSet;
    currentWaveSets = nullptr;
    if (static_cast<size_t>(day) <= days.size()) {
        currentWaveSets = &days[static_cast<size_t>(day - 1)].lstSpawnSet;
    } else if (!endless.empty()) {
        const int pick = engine().random().Range(0, static_cast<int>(endless.size()));
        currentWaveSets = &endless[static_cast<size_t>(pick)].lstSpawnSet;
    }
}

// An empty boss list (no boss authored yet) sends none.
void EnemySpawner::SpawnBoss() {
    const std::vector<std::string>& bosses = dataSpawn->lstBoss;
    if (bosses.empty()) return;
    const std::string& boss =
        bosses[static_cast<size_t>(engine().random().Range(0, static_cast<int>(bosses.size())))];
    if (const Template* t = FindTemplate(boss)) SpawnEnemy(*t, RandomMapPoint());
}

// Sends one mark and then schedules itself again, so the chain runs until foodCanDispose is
// disposed. FoodIncrease is a percentage: 50 gives a rate of 1.5 and cuts the wait to two thirds
// of FOOD_CAN_INTERVAL.
void EnemySpawner::SpawnFoodCan() {
    const Template* mark = FindTemplate(foodCanSpawnMark);
    FoodCanSpawnMark* spawned = mark != nullptr ? Helper::Spawn<FoodCanSpawnMark>(*mark, RandomMapPoint(), nullptr) : nullptr;
    if (spawned != nullptr) spawned->canTemplate = foodCanFrefabs;
    const StatsController* stats = StatsController::Instance();
    const float rate = ((stats != nullptr ? stats->FoodIncrease.Value() : 0.0f) + 100.0f) / 100.0f;
    // A malus of -100 % or worse stops the chain instead of firing at once forever.
    if (rate <= 0.0f) return;
    // The fired timer is dropped before the next is added, so the group holds one at a time.
    foodCanDispose.Dispose();
    foodCanDispose.Reset();
    foodCanDispose.Add(engine().scheduler().After(FOOD_CAN_INTERVAL / rate, [this] { SpawnFoodCan(); }));
}

void EnemySpawner::WaveSpawnPack() {
    if (currentWaveSets == nullptr || currentWaveSets->empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(currentWaveSets->size()));
    const EnemySpawnSet& set = (*currentWaveSets)[static_cast<size_t>(pick)];
    const Vector3 pos = RandomMapPoint();
    if (const Template* t = FindTemplate(set.enemy)) SpawnPackEnemy(*t, pos, set.packNumb, set.spawnRandomly);
}

// A random pack ignores pos and draws a map point for each enemy; otherwise the pack gathers in a
// circle around pos.
void EnemySpawner::SpawnPackEnemy(const Template& e, const Vector3& pos, int packNumb, bool randomly) {
    if (randomly) {
        for (int i = 0; i < packNumb; ++i) SpawnEnemy(e, RandomMapPoint());
        return;
    }
    if (packNumb <= 0) return;
    // Left unclamped: the enemy's first step brings it into the map.
    const float radius = std::sqrt(static_cast<float>(packNumb)) * spawnOffset;
    // The radius grows with the square root of the count, which keeps the density even: with
    // spawnOffset 0.5, 4 enemies share a radius of 1 and 16 a radius of 2.
    for (int i = 0; i < packNumb; ++i) {
        const Vector2 offset = Helper::InsideUnitCircle() * radius;
        SpawnEnemy(e, {pos.x + offset.x, pos.y + offset.y, pos.z});
    }
}

void EnemySpawner::SpawnEnemy(const Template& e, const Vector3& pos) {
    const Template* markTemplate = FindTemplate(eSpawnMark);
    if (markTemplate == nullptr) return;
    if (auto* mark = Helper::Spawn<EnemySpawnMark>(*markTemplate, {pos.x, pos.y, 0.0f}, nullptr))
        mark->InitEnemy(e);
}

// Marks still blinking are in none of these lists; they check the game state themselves when they
// finish.
void EnemySpawner::EndWave() {
    spawnDispose.Dispose();
    foodCanDispose.Dispose();
    ClearEnemy();
    ClearAttacks();
}

void EnemySpawner::EndGame() {
    EndWave();
}

// Despawned alive: no death effects and no rewards.
void EnemySpawner::ClearEnemy() {
    while (!listActiveEnemy.empty()) {
        Enemy* enemy = listActiveEnemy.back();
        // Taken off before Despawn, so the loop ends whether or not despawning calls RemoveEnemy.
        listActiveEnemy.pop_back();
        enemy->Despawn();
    }
}

// Nothing is popped here: each Despawn has to lead to RemoveBullet or RemoveZone, or these loops
// would not end.
void EnemySpawner::ClearAttacks() {
    while (!listEnemyBullet.empty()) listEnemyBullet.back()->Despawn();
    while (!listZoneDamage.empty()) listZoneDamage.back()->Despawn();
}

void EnemySpawner::AddEnemy(Enemy* enemy) {
    listActiveEnemy.push_back(enemy);
    // A sweep through the crowd starts the same timers and tweens on every enemy it touches at once:
    // they are made as the crowd grows, not in the frame of the sweep.
    Scheduler& scheduler = engine().scheduler();
    scheduler.ReserveTimers(TIMERS_PER_HIT_ENEMY * listActiveEnemy.size());
    scheduler.ReserveTweens(TWEENS_PER_HIT_ENEMY * listActiveEnemy.size());
    scheduler.ReserveOwnedTweens(OWNED_TWEENS_PER_HIT_ENEMY * listActiveEnemy.size());
    if (auto* boss = dynamic_cast<Boss*>(enemy)) {
        listActiveBoss.push_back(boss);
        SoundManager::Play(&SoundManager::bossArriveSfx);
        // EnemyPool lists an enemy before its Init, so for a boss spawned that way listeners must
        // not rely on values that Init sets.
        OnBossEnter.Invoke(boss);
    }
}

namespace {

// Order does not matter in these lists: the last entry takes the removed one's place.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    // Removing A from A, B, C leaves C, B. An item not in the list is ignored, so a second removal
    // does nothing.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

void EnemySpawner::RemoveBullet(EnemyBullet* bullet) {
    SwapRemove(listEnemyBullet, bullet);
}

void EnemySpawner::RemoveZone(EnemyZoneDamage* zone) {
    SwapRemove(listZoneDamage, zone);
}

void EnemySpawner::RemoveEnemy(Enemy* enemy) {
    if (auto* boss = dynamic_cast<Boss*>(enemy)) {
        auto found = std::find(listActiveBoss.begin(), listActiveBoss.end(), boss);
        if (found != listActiveBoss.end()) listActiveBoss.erase(found);
    }
    // Searched from the back: clearing the day removes the last one each time.
    auto it = std::find(listActiveEnemy.rbegin(), listActiveEnemy.rend(), enemy);
    // The base of a reverse iterator lies one past its element, so stepping on by one first gives
    // the forward iterator to the enemy itself.
    if (it != listActiveEnemy.rend()) listActiveEnemy.erase(std::next(it).base());
}

void EnemySpawner::OnUpdate(float t) {
    RefreshFrame();
    // By index: an enemy that leaves during the pass must not invalidate the walk.
    for (size_t i = 0; i < listActiveEnemy.size(); ++i) {
        // Read anew each round, so an enemy added during the pass is stepped in it too.
        const size_t count = listActiveEnemy.size();
        // Three requests at three distances give the data of one time to arrive before the next.
        // With PREFETCH_AHEAD 4, index 0 asks for slots 12, 8 and 4.
        if (i + 3 * PREFETCH_AHEAD < count) listActiveEnemy[i + 3 * PREFETCH_AHEAD]->PrefetchSelf();
        if (i + 2 * PREFETCH_AHEAD < count) listActiveEnemy[i + 2 * PREFETCH_AHEAD]->PrefetchParts();
        if (i + PREFETCH_AHEAD < count) listActiveEnemy[i + PREFETCH_AHEAD]->PrefetchLeaves();
        listActiveEnemy[i]->OnUpdate(t, frame_);
    }
}

void EnemySpawner::RefreshFrame() {
    // Starting from the defaults, a missing player reads as dead, and a missing screen or map sets
    // no bounds.
    frame_ = EnemyFrame{};
    if (const Player* player = Player::Instance()) {
        frame_.playerPosition = player->transform().position();
        frame_.playerAlive = player->IsAlive() && player->isActiveAndEnabled();
        frame_.playerBodyCenter = Vector2(frame_.playerPosition);
        // Without an active circle the body stays a point at the player's position, with radius 0.
        if (const auto* body = player->gameObject().GetComponent<CircleCollider2D>();
            body && body->isActiveAndEnabled()) {
            const Shape2D shape = body->WorldShape();
            frame_.playerBodyCenter = shape.center;
            frame_.playerRadius = shape.radius;
        }
    }
    if (const ResolutionManager* screen = ResolutionManager::Instance()) {
        frame_.screenLeft = screen->ScreenLeftEdge() - EnemyFrame::SCREEN_MARGIN;
        frame_.screenRight = screen->ScreenRightEdge() + EnemyFrame::SCREEN_MARGIN;
        frame_.screenBottom = screen->ScreenBottomEdge() - EnemyFrame::SCREEN_MARGIN;
        frame_.screenTop = screen->ScreenTopEdge() + EnemyFrame::SCREEN_MARGIN;
    }
    if (const MapController* map = MapController::Instance()) {
        // Clamping the two farthest corners yields the map's own corners, which describes it fully
        // if it is a rectangle.
        frame_.mapMin = map->ClampInMap({-EnemyFrame::UNBOUNDED, -EnemyFrame::UNBOUNDED});
        frame_.mapMax = map->ClampInMap({EnemyFrame::UNBOUNDED, EnemyFrame::UNBOUNDED});
    }
}

// An empty name means nothing is set and gives null quietly, while an unknown one is also logged.
// Callers must check for null.
const Template* EnemySpawner::FindTemplate(const std::string& name) const {
    if (name.empty()) return nullptr;
    const Template* t = scene().FindTemplate(name);
    if (t == nullptr) DebugCustom::LogError("Wrong Id");
    return t;
}

Vector3 EnemySpawner::RandomMapPoint() {
    const MapController* map = MapController::Instance();
    // Without a map the point is the origin.
    return map != nullptr ? map->GetRandomItemPos().ToVector3() : Vector3{};
}
