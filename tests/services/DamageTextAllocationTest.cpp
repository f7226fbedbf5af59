/*
 * Proves that a crowded game stops allocating memory once it has settled. The fixture fills the
 * ground with coins and heals, and a busy frame asks for texts, a spark and blood before stepping
 * the world once. The test plays one stretch of such frames so the pools can grow, then reads an
 * allocation counter around a second stretch.
 */
#include <gtest/gtest.h>

#include "arena/IngameObject.h"
#include "render/AllocationCounter.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

// A busy day: the ground full of pickups, hundreds of numbers a second and a stream of hit effects.
class DamageTextAllocationTest : public ::testing::Test {
protected:
    static constexpr int TEXTS_PER_FRAME = 10;
    static constexpr int HEALS = 150;

    void SetUp() override {
        world.StartRun();
        world.spawner().EndWave();
        for (int i = 0; i < world.pooler().maxCoinInGame; ++i) IngameObject::SpawnCoin(Spot(i), 1);
        for (int i = 0; i < HEALS; ++i) IngameObject::SpawnItemIngame(Spot(i), 1, EItemInGame::Heal);
        spark = world.scene().FindTemplate(Shipped().data.dataSprite.fxHitSpark);
    }

    // Far from the player, spread over the arena's top, partly off screen.
    static Vector3 Spot(int i) {
        return {-18.0f + static_cast<float>(i % 36), 10.0f + static_cast<float>(i / 36), 0.0f};
    }

    void BusyFrame(int frame) {
        for (int i = 0; i < TEXTS_PER_FRAME; ++i) {
            const Vector3 at{static_cast<float>(i), static_cast<float>(frame % 7), 0.0f};
            // The value climbs with the frame, from 3116 at the end of the warm-up (239 * 13 + 9)
            // to 4676 on the last frame, so measured numbers need no more digits than earlier
            // ones.
            Helper::ShowTextDamage(static_cast<float>(frame * 13 + i), at,
                                   i % 3 == 0 ? ETextDamageType::Crit : ETextDamageType::Hit);
        }
        Helper::ShowTextMiss({0, 0, 0});
        Helper::SpawnEffect(*spark, {1, 1, 0}, nullptr, 1.0f);
        Helper::PlayFxBlood({2, 1, 0}, 1.0f);
        world.Step(1);
    }

    TestWorld world;
    const Template* spark = nullptr;
};

TEST_F(DamageTextAllocationTest, BusyFramesAllocateNothingOnceThePoolsHaveGrown) {
    ASSERT_NE(spark, nullptr);
    for (int frame = 0; frame < 240; ++frame) BusyFrame(frame);
    const size_t before = AllocationCounter::count();
    for (int frame = 240; frame < 360; ++frame) BusyFrame(frame);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // The pickups must still be there, or the zero above was measured under a lighter load.
    EXPECT_EQ(world.pooler().lstCoin.size(), 50u);
    EXPECT_EQ(world.pooler().listItemInGames.size(), static_cast<size_t>(HEALS));
}

}  // namespace
