#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "enemies/Enemy.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/TimerSystem.h"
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
#include "player/TankMovement.h"
#include "player/TankRange.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "stats/StatsController.h"
#include "support/PlayerArms.h"
#include "support/TestWorld.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponArm.h"

// An enemy that only records what the weapons do to it.
class TestEnemy : public Enemy {
public:
    struct Hit {
        float value;
        float pushBack;
        bool crit;
        DamageSource source;
    };

    bool IsAlive() const override { return alive; }
    void TakeDamage(float value, float pushBackForce, Transform* /*target*/, bool /*shock*/, bool critical,
                    DamageSource source = {}) override {
        hits.push_back({value, pushBackForce, critical, source});
    }
    void InstanceKill(DamageSource /*source*/ = {}) override { ++instanceKills; }
    void AddSlowHit(float valueSlow) override { slows.push_back(valueSlow); }
    void AddBurning(float damage) override { burns.push_back(damage); }

    bool alive = true;
    std::vector<Hit> hits;
    int instanceKills = 0;
    std::vector<float> slows;
    std::vector<float> burns;
};

// The game scene as TestWorld builds it, launched by the clock's start-up sequence on the home screen of
// an installation past its first run (a new profile, Char_1 selected), with the player standing at the
// origin. A run started here keeps its arena empty,
// so only the enemies a test places are hit.
class FightFixture : public ::testing::Test {
protected:
    static constexpr uint64_t SEED = 424242;
    static constexpr float FRAME = TestWorld::FRAME;
    static constexpr float MAX_HP = 100.0f;
    static constexpr float ENEMY_RADIUS = 0.28f;

    void SetUp() override {
        world.LaunchHome();
        ASSERT_TRUE(clock->StartupDone());
        // The home screen shows the player at the top of the arena; a run's start brings it back here.
        player->transform().SetPosition(Vector3::Zero());
    }

    Scene& scene() { return world.scene(); }

    // A run of Char_1 started as the home screen does, with its first day under way and nothing spawned.
    void StartRun() {
        game->StartGame(false);
        world.ClearArena();
    }

    // The run's totals back to nothing but a fixed maximum HP, so that one test's numbers are its own.
    void ClearStats() {
        static_cast<StatTotals&>(*stats) = StatTotals{};
        stats->MaxHP.SetValueCount(MAX_HP);
        player->currentHp = MAX_HP;
    }

    void Step(int frames = 1) { world.Step(frames); }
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
        world.GiveWeapons({id});
        Weapon* weapon = ArmOf(*player, 0).EquipedWeapon();
        EXPECT_NE(weapon, nullptr) << id;
        return dynamic_cast<W*>(weapon);
    }

    int CountEvents(std::string_view name, const std::function<void()>& action) { return world.Count(name, action); }

    TestWorld world{SEED};
    Engine& engine = world.engine();
    ObjectPooler* pooler = &world.pooler();
    CharacterController* characters = CharacterController::Instance();
    StatsController* stats = &world.stats();
    SkillController* skills = SkillController::Instance();
    ItemController* items = ItemController::Instance();
    GameManager* game = &world.run();
    TimerSystem* clock = &world.clock();
    MapController* map = &world.map();
    Player* player = &world.player();
    const std::vector<std::string>& errors = world.log().errors();
};
