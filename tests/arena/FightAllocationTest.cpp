#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "game/TimerSystem.h"
#include "platform/Input.h"
#include "platform/PointerEvent.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "render/AllocationCounter.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"
#include "support/TestWorld.h"

namespace {

// A day at its busiest: a crowd of the shipped enemy kinds (chasers, evaders and wanderers) over the
// whole arena, and the player walking through it with six weapons that cut, thrust, shoot and throw.
// Every enemy that dies is replaced by one of its kind somewhere in the arena, so the crowd keeps its
// size while hits, floating numbers, hit and death effects, coins dropping and flying to the player and
// the crowd's blows on the player all go on.
class FightAllocationTest : public ::testing::Test {
protected:
    static constexpr int ENEMIES_PER_KIND = 250;
    static constexpr std::array<const char*, 8> KINDS = {"Slime", "Zombie", "Wolf",     "Imp",
                                                         "Wisp",  "Crab",   "Mushroom", "Jelly"};
    static constexpr std::array<const char*, 6> WEAPONS = {"Wooden_Sword", "Spear",     "Pistol",
                                                           "SMG",          "Short_Bow", "Throwing_Knife"};
    // Enough to live through the whole fight, taking every blow.
    static constexpr float PLAYER_HP = 1e6f;
    // The first crowd takes about eight seconds to close in from the corners; by then every pool and
    // list has grown to what the fight needs.
    static constexpr int WARM_UP_FRAMES = 600;
    static constexpr int COUNTED_FRAMES = 120;
    // Steps of a low-discrepancy sequence over the plane.
    static constexpr float SPREAD_X = 0.7548777f;
    static constexpr float SPREAD_Y = 0.5698403f;
    static constexpr Vector2 STICK{360.0f, 980.0f};
    static constexpr float STICK_REACH = 90.0f;
    static constexpr int FINGER = 1;
    // The thumb turns once in this many frames: the player walks a small circle through the crowd.
    static constexpr float STROLL_FRAMES = 240.0f;

    void SetUp() override {
        // A returning player: no consent popup lies over the joystick.
        world.engine().prefs().SetBool(Constant::GDPR_SHOWED, true);
        world.Launch();
        // The loading screen plays out first, as it does before any run the player starts.
        world.Step(static_cast<int>(TimerSystem::LOADING_SECONDS / TestWorld::FRAME) + 1);
        world.run().StartGame(false);
        // The test keeps the numbers: the day's own packs and food cans stay away.
        world.spawner().EndWave();
        ItemController& items = *ItemController::Instance();
        items.itemIngames->lstOwnedWeapon.clear();
        for (const char* weapon : WEAPONS) items.AddWeapon(weapon);
        world.player().InitWeapon();
        world.stats().MaxHP.SetValueCount(PLAYER_HP);
        world.player().currentHp = PLAYER_HP;
        for (size_t k = 0; k < KINDS.size(); ++k) {
            kinds[k] = world.scene().FindTemplate(KINDS[k]);
            ASSERT_NE(kinds[k], nullptr) << KINDS[k];
        }
        TopUp();
        world.engine().input().InjectPointer(PointerPhase::Down, FINGER, STICK.x, STICK.y);
    }

    // Spots spread evenly over the whole arena in a fixed order, so newcomers arrive from everywhere and
    // every run is the same.
    Vector3 NextSpot() {
        const Vector2 half = world.map().ClampInMap({1e4f, 1e4f});
        const float n = static_cast<float>(++spotIndex);
        const auto spread = [n](float step) { return 2.0f * (n * step - std::floor(n * step)) - 1.0f; };
        return {spread(SPREAD_X) * half.x, spread(SPREAD_Y) * half.y, 0.0f};
    }

    // Each kind back to its number: the dead are replaced by their own kind, so no enemy pool grows.
    void TopUp() {
        const ObjectPooler& pooler = world.pooler();
        for (const Template* kind : kinds) {
            while (pooler.ActiveCount(kind->name()) < ENEMIES_PER_KIND) EnemyPool::SpawnEnemy(*kind, NextSpot());
        }
    }

    void Steer() {
        const float a = static_cast<float>(frame++) * 6.2831853f / STROLL_FRAMES;
        // The canvas grows downward while the world grows upward.
        world.engine().input().InjectPointer(PointerPhase::Move, FINGER, STICK.x + std::cos(a) * STICK_REACH,
                                             STICK.y - std::sin(a) * STICK_REACH);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            TopUp();
            Steer();
            world.Step();
        }
    }

    // Frames of the fight with the thumb off the stick.
    void Stand(int count) {
        for (int i = 0; i < count; ++i) {
            TopUp();
            world.Step();
        }
    }

    TestWorld world;
    std::array<const Template*, KINDS.size()> kinds{};
    int spotIndex = 0;
    int frame = 0;
};

TEST_F(FightAllocationTest, ASteadyFightAllocatesNothingOnceItsPoolsHaveGrown) {
    Frames(WARM_UP_FRAMES);
    const int kills = world.stats().CurrentKill();
    const int coins = world.run().CurrentCoinCount();
    const float hp = world.player().CurrentHp();
    const size_t before = AllocationCounter::count();
    Frames(COUNTED_FRAMES);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // The counted frames were a whole fight: enemies died and came back, coins reached the player, and
    // the crowd hurt him.
    EXPECT_GT(world.stats().CurrentKill(), kills);
    EXPECT_GT(world.run().CurrentCoinCount(), coins);
    EXPECT_LT(world.player().CurrentHp(), hp);
}

// A volley of enemy bullets landing on the player together in the thick of the fight: every spark of
// the hits was made while the bullets were in the air, so the frames they land in allocate nothing.
TEST_F(FightAllocationTest, AVolleyLandingOnThePlayerAllocatesNothing) {
    constexpr int VOLLEY = 40;
    // Out of reach of the body at first, then a third of a second's flight.
    constexpr float GAP = 1.0f;
    constexpr float SPEED = 3.0f;
    constexpr int LANDING_FRAMES = 60;
    Frames(WARM_UP_FRAMES);
    // The player stands still, so the volley cannot miss.
    world.engine().input().InjectPointer(PointerPhase::Up, FINGER, STICK.x, STICK.y);
    Stand(1);
    const Template* acid = world.scene().FindTemplate("EBullet_Acid");
    ASSERT_NE(acid, nullptr);
    const Vector3 from = world.player().transform().position() + Vector3{GAP, 0.0f, 0.0f};
    for (int i = 0; i < VOLLEY; ++i) {
        EnemyBullet* bullet = EnemyPool::SpawnEnemyBullet(*acid, from);
        ASSERT_NE(bullet, nullptr);
        ASSERT_NE(bullet->hitFx, nullptr);
        bullet->InitBullet(1.0f, SPEED, nullptr, {-1.0f, 0.0f});
    }
    // The first step takes the new bodies into the physics world.
    Stand(1);
    ASSERT_EQ(world.spawner().listEnemyBullet.size(), static_cast<size_t>(VOLLEY)) << "none has landed yet";
    const size_t before = AllocationCounter::count();
    Stand(LANDING_FRAMES);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_TRUE(world.spawner().listEnemyBullet.empty()) << "every bullet hit the player";
}

}  // namespace
