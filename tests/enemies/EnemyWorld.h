#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "data/GameData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemySpriteController.h"
#include "game/GameManager.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/ResolutionManager.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"
#include "support/ShippedAssets.h"
#include "support/TestLog.h"

// Stands in for the clock: forwards every frame's scaled time to the spawner, as the run's clock does.
class SpawnerClock : public Behaviour {
public:
    void Update() override {
        if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->OnUpdate(Time::deltaTime());
    }
};

// A run in play on a 40 x 30 arena: the player at the origin with a body of radius 0.5, the day's
// statistics, the run manager in its gameplay state, the pool and the spawner with the shipped enemy
// templates, and a clock that updates the enemies every frame. Random draws are seeded.
// Kept apart from TestWorld: its tests count every scheduler timer and every allocation of a frame as the
// enemies' own (the real scene's screens and clock add timers and allocations of their own), and its
// contact distances assume a player body of radius 0.5 where the shipped one is 0.3.
class EnemyWorld : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr uint64_t SEED = 424242;
    static constexpr float MAP_WIDTH = 40.0f;
    static constexpr float MAP_HEIGHT = 30.0f;
    static constexpr float PLAYER_RADIUS = 0.5f;
    static constexpr float PLAYER_HP = 100000.0f;

    void SetUp() override { Build(SEED); }

    void TearDown() override { engine_.reset(); }

    // A fresh world with another seed, for comparing two runs.
    void Build(uint64_t seed) {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        engine_->random().Seed(seed);
        PhysicsLayers::Configure(engine_->physics().collisionMatrix());
        ASSERT_EQ(::Shipped().error, "");
        engine_->renderer().sprites() = ::Shipped().sprites;
        pooler = Add<ObjectPooler>("pooler");
        stats = Add<StatsController>("stats");
        stats->dataWave = &::Shipped().data.dataWave;
        stats->ingameData = std::make_unique<IngameData>();
        SetDay(1);
        run = Add<GameManager>("run");
        run->State = GameState::Gameplay;
        BuildMap();
        player = Add<Player>("player");
        player->currentHp = PLAYER_HP;
        player->canHit = true;
        player->gameObject().SetLayer(Constant::CollisionLayerIndex("Player"));
        player->gameObject().AddComponent<CircleCollider2D>(PLAYER_RADIUS);
        spawner = Add<EnemySpawner>("spawner");
        spawner->Setup(::Shipped().data.dataEnemy, ::Shipped().data.dataSpawn,
                       engine_->renderer().sprites());
        Add<SpawnerClock>("clock");
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }

    template <class T>
    T* Add(const std::string& name) {
        return scene().CreateGameObject(name)->AddComponent<T>();
    }

    // The statistics as the start of that day leaves them.
    void SetDay(int day) {
        stats->ingameData->currentWave = day;
        stats->configWave = stats->dataWave->GetWaveConfig(day - 1);
    }

    // A kind made for one test, registered under its id.
    const Template& Kind(const EnemyDataConfig& config) {
        scene().RegisterTemplate(EnemyFactory::MakeTemplate(config, engine_->renderer().sprites()));
        return *scene().FindTemplate(config.id);
    }
    static EnemyDataConfig Config(std::string id, float hp = 10.0f, float speed = 0.0f) {
        EnemyDataConfig config = ::Shipped().data.dataEnemy.dicEnemy.begin()->second;
        config.id = std::move(id);
        config.moveType = EMoveType::Chase;
        config.enemyStats.Hp = hp;
        config.enemyStats.MoveSpeed = speed;
        config.enemyStats.weight = 1.0f;
        return config;
    }
    const Template& Shipped(const std::string& id) { return *scene().FindTemplate(id); }

    Enemy* SpawnAt(const Template& kind, const Vector3& position) {
        return EnemyPool::SpawnEnemy(kind, position);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame(DT);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }

    int CountEvents(std::string_view name, const std::function<void()>& action) {
        int count = 0;
        auto subscription = engine().events().Subscribe(name, [&count](const EventPayload&) { ++count; });
        action();
        engine().events().Unsubscribe(subscription);
        return count;
    }

    // A camera framing 10 units of height around the origin, and the screen edges it gives.
    void AddScreen() {
        GameObject* cam = scene().CreateGameObject("camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        // The edges are read when the manager wakes, so it needs its camera before that.
        Template screen("screen", [camera](Scene& s) {
            GameObject* go = s.CreateGameObject("screen");
            go->AddComponent<ResolutionManager>()->mainCam = camera;
            return go;
        });
        scene().Instantiate(screen);
    }

    ObjectPooler* pooler = nullptr;
    StatsController* stats = nullptr;
    GameManager* run = nullptr;
    MapController* map = nullptr;
    Player* player = nullptr;
    EnemySpawner* spawner = nullptr;
    TestLog logCapture;
    const std::vector<std::string>& errors = logCapture.errors();

private:
    void BuildMap() {
        GameObject* go = scene().CreateGameObject("map");
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({MAP_WIDTH, MAP_HEIGHT});
        box->SetEnabled(false);
        map = go->AddComponent<MapController>();
        map->mapBox = box;
    }

    std::unique_ptr<Engine> engine_;
};
