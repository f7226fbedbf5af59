#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "core/PhysicsLayers.h"
#include "game/TimerSystem.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "support/ShippedAssets.h"
#include "support/TestLog.h"
#include "enemies/Enemy.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CharacterVisual.h"
#include "player/HpBarPlayer.h"
#include "player/Player.h"
#include "game/PlayerBuilder.h"
#include "player/TankMovement.h"
#include "player/TankRange.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "stats/StatsController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponArm.h"
#include "support/PlayerArms.h"

// An enemy that only records what the weapons do to it.
class TestEnemy : public Enemy {
public:
    struct Hit {
        float value;
        float pushBack;
        bool crit;
    };

    bool IsAlive() const override { return alive; }
    void TakeDamage(float value, float pushBackForce, Transform* /*target*/, bool /*shock*/,
                    bool critical) override {
        hits.push_back({value, pushBackForce, critical});
    }
    void InstanceKill() override { ++instanceKills; }
    void AddSlowHit(float valueSlow) override { slows.push_back(valueSlow); }
    void AddBurning(float damage) override { burns.push_back(damage); }

    bool alive = true;
    std::vector<Hit> hits;
    int instanceKills = 0;
    std::vector<float> slows;
    std::vector<float> burns;
};

// A world with the managers of a run wired to the real catalogues and sprites, the arena, and the
// player as the game scene builds it, standing at the origin, launched by the clock's start-up sequence
// (a new profile, Char_1 selected).
// Kept apart from TestWorld: no spawner, screens or camera, so only the enemies a test places are hit.
class FightFixture : public ::testing::Test {
protected:
    static constexpr uint64_t SEED = 424242;
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr float MAP_WIDTH = 20.0f;
    static constexpr float MAP_HEIGHT = 30.0f;
    static constexpr float MAX_HP = 100.0f;
    static constexpr float ENEMY_RADIUS = 0.28f;
    static constexpr int STARTUP_FRAMES = 4;

    void SetUp() override {
        engine.random().Seed(SEED);
        PhysicsLayers::Configure(engine.physics().collisionMatrix());
        ASSERT_EQ(Shipped().error, "");
        engine.renderer().sprites() = Shipped().sprites;
        const GameData& data = Shipped().data;
        pooler = Add<ObjectPooler>("pooler");
        characters = Add<CharacterController>("characters");
        characters->dataCharacter = &data.dataCharacter;
        characters->dataCost = &data.dataCost;
        stats = Add<StatsController>("stats");
        stats->dataWave = &data.dataWave;
        skills = Add<SkillController>("skills");
        skills->UseCatalogues(data);
        items = Add<ItemController>("items");
        items->UseCatalogues(data);
        game = Add<GameManager>("game");
        BuildMap();
        GameScene::RegisterTemplates(scene(), data, engine.renderer().sprites());
        player = PlayerBuilder::Build(scene(), data, engine.renderer().sprites());
        clock = Add<TimerSystem>("clock");
        Step(STARTUP_FRAMES);
        ASSERT_TRUE(clock->StartupDone());
    }

    Scene& scene() { return engine.scene(); }

    template <class T>
    T* Add(const std::string& name) {
        return scene().CreateGameObject(name)->AddComponent<T>();
    }

    void BuildMap() {
        GameObject* mapObject = scene().CreateGameObject("map");
        auto* box = mapObject->AddComponent<BoxCollider2D>(Vector2{MAP_WIDTH, MAP_HEIGHT});
        box->SetEnabled(false);
        map = mapObject->AddComponent<MapController>();
        map->mapBox = box;
    }

    // A run of Char_1 started as the home screen does, with its first day under way.
    void StartRun() { game->StartGame(false); }

    // The run's totals back to nothing but a fixed maximum HP, so that one test's numbers are its own.
    void ClearStats() {
        static_cast<StatTotals&>(*stats) = StatTotals{};
        stats->MaxHP.SetValueCount(MAX_HP);
        player->currentHp = MAX_HP;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(FRAME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

    TestEnemy* SpawnEnemy(const Vector3& position) {
        GameObject* go = scene().CreateGameObject("enemy");
        go->SetLayer(Constant::CollisionLayerIndex("Enemy"));
        go->transform().SetPosition(position);
        go->AddComponent<CircleCollider2D>(ENEMY_RADIUS);
        auto* enemy = go->AddComponent<TestEnemy>();
        enemy->isAlive = true;
        return enemy;
    }

    std::shared_ptr<WeaponConfig> MakeWeapon(std::string_view id, int32_t stars = 0) {
        auto weapon = items->CreateWeapon(id, stars);
        EXPECT_NE(weapon, nullptr) << id;
        return weapon;
    }

    // Mounts one weapon on the first arm, alone.
    template <class W = Weapon>
    W* Mount(std::string_view id) {
        player->ClearWeapon();
        player->AddWeapon(*MakeWeapon(id));
        Weapon* weapon = ArmOf(*player, 0).EquipedWeapon();
        EXPECT_NE(weapon, nullptr) << id;
        return dynamic_cast<W*>(weapon);
    }

    int CountEvents(std::string_view name, const std::function<void()>& action) {
        int count = 0;
        auto subscription = engine.events().Subscribe(name, [&count](const EventPayload&) { ++count; });
        action();
        engine.events().Unsubscribe(subscription);
        return count;
    }

    Engine engine;
    ObjectPooler* pooler = nullptr;
    CharacterController* characters = nullptr;
    StatsController* stats = nullptr;
    SkillController* skills = nullptr;
    ItemController* items = nullptr;
    GameManager* game = nullptr;
    TimerSystem* clock = nullptr;
    MapController* map = nullptr;
    Player* player = nullptr;
    TestLog logCapture;
    const std::vector<std::string>& errors = logCapture.errors();
};
