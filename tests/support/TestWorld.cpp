/*
 * Builds a complete game scene on a headless engine and drives it frame by frame for tests. Both
 * constructors go through Relaunch, which replaces the engine, seeds it and builds the scene into
 * parts; the accessors then read from those parts or from the managers' singletons. Building does
 * not start the game: Launch, LaunchHome or StartRun must run first for tests that need it in
 * play.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "app/WidgetPresser.h"
#include "arena/FoodCan.h"
#include "arena/FoodCanSpawnMark.h"
#include "core/Constant.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawnMark.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

namespace {
constexpr int END_DAY_FRAMES = 600;
}  // namespace

TestWorld::TestWorld(uint64_t seed) : seed_(seed) { Relaunch(nullptr, nullptr); }

TestWorld::TestWorld(uint64_t seed, std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads)
    : seed_(seed) {
    Relaunch(std::move(game), std::move(ads));
}

// The old engine goes before the new one comes, as one process holds one application.
void TestWorld::Relaunch(std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads) {
    // These pointers refer to objects of the old engine, so they are cleared before it is
    // destroyed.
    parts = {};
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // Both stores are needed: if only one is given, it is ignored and the engine keeps its own.
    if (game && ads) engine_->SetPrefStores(std::move(game), std::move(ads));
    const ShippedAssets& assets = Shipped();
    EXPECT_EQ(assets.error, "");
    // Build reads the engine's own sprite cache, so the shared sprites are put there first.
    engine_->renderer().sprites() = assets.sprites;
    // Seeded before Build, so that random draws made while building repeat as well.
    engine_->random().Seed(seed_);
    std::string error;
    EXPECT_TRUE(GameScene::Build(scene(), assets.data, engine_->renderer().sprites(), parts, error, &assets.clips))
        << error;
}

// Members are destroyed in reverse order of declaration, so log_ still captures while the engine
// shuts down.
TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 are run.
void TestWorld::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / FRAME))); }

void TestWorld::LaunchHome() {
    // Written before Launch, so that the start-up sequence already finds them.
    engine_->prefs().SetBool(Constant::NEW_PLAYER(), false);
    engine_->prefs().SetBool(Constant::GDPR_SHOWED, true);
    Launch();
    StepSeconds(TimerSystem::LOADING_SECONDS);
}

void TestWorld::StartRun() {
    Launch();
    run().StartGame(false);
}

void TestWorld::ClearArena() {
    DespawnInPlay<EnemySpawnMark>();
    spawner().EndWave();
    DespawnInPlay<FoodCanSpawnMark>();
    DespawnInPlay<FoodCan>();
}

template <class T>
void TestWorld::DespawnInPlay() {
    std::vector<T*> all;
    scene().FindObjectsOfType(all);
    for (T* object : all) {
        // Pooled objects are found too; skipping them keeps one from being sent back twice.
        if (!object->inPool()) object->Despawn();
    }
}

bool TestWorld::EndDay() {
    // Cuts the countdown short, so the day can end well inside the END_DAY_FRAMES limit.
    run().timeLeft = 1;
    bool ended = false;
    auto subscription = engine_->events().Subscribe(Constant::ON_END_DAY, [&ended](const EventPayload&) { ended = true; });
    for (int i = 0; i < END_DAY_FRAMES && !ended; ++i) Step();
    // The handler refers to a local variable, so it must be removed before returning.
    engine_->events().Unsubscribe(subscription);
    return ended;
}

bool TestWorld::Press(std::string_view path) { return WidgetPresser(scene()).Press(path); }

Enemy* TestWorld::SpawnEnemy(std::string_view kind, const Vector3& at) {
    const Template* found = scene().FindTemplate(std::string(kind));
    return found != nullptr ? EnemyPool::SpawnEnemy(*found, at) : nullptr;
}

void TestWorld::GiveWeapons(std::initializer_list<std::string_view> ids, int32_t stars) {
    player().ClearWeapon();
    for (std::string_view id : ids) {
        auto weapon = ItemController::Instance()->CreateWeapon(id, stars);
        // An unknown id fails the test but the loop goes on, leaving the player with fewer weapons
        // than asked for.
        EXPECT_NE(weapon, nullptr) << id;
        if (weapon) player().AddWeapon(*weapon);
    }
}

int TestWorld::Playing(std::string_view clip) {
    const auto& counts = sound().playingSoundDic;
    const auto found = counts.find(clip);
    // A clip without an entry counts as zero.
    return found != counts.end() ? found->second : 0;
}

void TestWorld::NextSoundWindow() { Step(SoundManager::DEDUP_FRAMES); }

int TestWorld::Count(std::string_view event, const std::function<void()>& action) {
    int count = 0;
    auto subscription = engine_->events().Subscribe(event, [&count](const EventPayload&) { ++count; });
    action();
    engine_->events().Unsubscribe(subscription);
    return count;
}
