#include "enemies/EnemyWorld.h"
#include "render/AllocationCounter.h"

#include <cmath>

namespace {

class EnemyAllocationTest : public EnemyWorld {};

TEST_F(EnemyAllocationTest, AThousandChasingEnemiesAllocateNothingOnceRunning) {
    AddScreen();
    const Template& slime = Shipped("Slime");
    const Template& evader = Shipped("Imp");
    const Template& wanderer = Shipped("Crab");
    const Template* kinds[] = {&slime, &evader, &wanderer};
    // Spread over the whole map from the start, as a busy day is, so that the physics grid is as large
    // as it will get; the wanderers keep it so.
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) * MAP_WIDTH / 39.0f - MAP_WIDTH / 2;
        const float y = static_cast<float>(i / 40) * MAP_HEIGHT / 24.0f - MAP_HEIGHT / 2;
        SpawnAt(*kinds[i % 3], {x, y, 0.0f});
    }
    // Contact still tests every enemy against the player every frame; the player's own hit handling is
    // not what is measured here.
    player->isImortal = true;
    ASSERT_EQ(spawner->CurrentEnemy(), 1000);
    const auto frame = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // A few hits every frame: flashes, hit-point bars and push-back all run.
            for (int k = 0; k < 3; ++k) {
                spawner->listActiveEnemy[static_cast<size_t>((i * 7 + k * 131) % 1000)]->TakeDamage(
                    0.0f, 30.0f, nullptr, false, false);
            }
            Frames(1);
        }
    };
    frame(300);
    const size_t before = AllocationCounter::count();
    frame(120);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(spawner->CurrentEnemy(), 1000);
}

}  // namespace

TEST_F(EnemyAllocationTest, ArmedEnemiesShootSlashAndChargeWithoutAllocatingOnceRunning) {
    AddScreen();
    // A quarter armed: shooters of three kinds, a charger and two kinds that drop zones.
    const char* armed[] = {"Spitter", "Archer", "Sorcerer", "Boar", "Reaper", "Mantis"};
    const Template& slime = Shipped("Slime");
    for (int i = 0; i < 400; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 2.0f + std::sqrt(static_cast<float>(i)) * 0.6f;
        const Template& kind = i % 4 == 0 ? Shipped(armed[(i / 4) % 6]) : slime;
        SpawnAt(kind, {std::cos(a) * r, std::sin(a) * r, 0.0f});
    }
    player->isImortal = true;
    const auto frame = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Hits keep the flashes, bars and push-back going; the teleporter-free mix keeps the crowd put.
            for (int k = 0; k < 3; ++k)
                spawner->listActiveEnemy[static_cast<size_t>((i * 7 + k * 131) % 400)]->TakeDamage(
                    0.0f, 30.0f, nullptr, false, false);
            Frames(1);
        }
    };
    // Long enough for the pools of bullets and zones to reach the most the crowd ever has out at once.
    frame(1200);
    ASSERT_GT(spawner->listEnemyBullet.size(), 10u);
    const size_t before = AllocationCounter::count();
    frame(180);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(spawner->CurrentEnemy(), 400);
}
