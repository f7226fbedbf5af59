/*
 * Checks what killing an enemy yields: the kill count, experience granted at once, and coins that
 * lie around the spot until the player is near. SetUp ends the wave it has just started, so the
 * enemies are the test's own.
 */
#include <gtest/gtest.h>

#include "arena/IngameObject.h"
#include "core/Constant.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "progression/SkillController.h"
#include "services/Helper.h"
#include "support/PickupList.h"
#include "support/TestWorld.h"

namespace {

class PickupFromKillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartRun();
        world.spawner().EndWave();
    }

    Enemy* SpawnEnemy(const Vector3& at, int expDrop) {
        // Takes the first kind in the shipped data, as the tests do not depend on which it is.
        // ExpDrop is set after spawning and decides both the experience and the number of coins.
        const std::string& id = Shipped().data.dataEnemy.dicEnemy.begin()->first;
        Enemy* enemy = EnemyPool::SpawnEnemy(*world.scene().FindTemplate(id), at);
        EXPECT_NE(enemy, nullptr);
        enemy->enemyStats->ExpDrop = expDrop;
        return enemy;
    }

    TestWorld world;
};

TEST_F(PickupFromKillsTest, AKillCountsOnceGrantsItsExperienceAtOnceAndDropsThatManyCoins) {
    // Without a bonus the 3 points dropped are exactly the 3 gained.
    world.stats().ExpIncrease.Setvalue(0.0f);
    Enemy* enemy = SpawnEnemy({4, 4, 0}, 3);
    const int kills = world.run().CurrentKillCount();
    const float exp = SkillController::Instance()->CurrentExp();
    const int events = world.Count(Constant::ON_ENEMY_DIE, [&] { enemy->InstanceKill(); });
    EXPECT_EQ(events, 1);
    EXPECT_EQ(world.run().CurrentKillCount(), kills + 1);
    EXPECT_FLOAT_EQ(SkillController::Instance()->CurrentExp(), exp + 3.0f);
    // No step has run since the kill, so all the coins are still on the ground.
    ASSERT_EQ(world.pooler().lstCoin.size(), 3u);
    for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) {
        EXPECT_LE(Vector3::Distance(coin->transform().position(), {4, 4, 0}), 0.6f + 1e-4f);
        EXPECT_EQ(coin->value, world.spawner().EnemyCoinValue());
    }
}

TEST_F(PickupFromKillsTest, AnEnemyThatDropsNothingCountsForNothing) {
    Enemy* enemy = SpawnEnemy({4, 4, 0}, 3);
    // This silences the whole kill, the event included, and not just the drop.
    enemy->dontDropOnDie = true;
    const int kills = world.run().CurrentKillCount();
    const float exp = SkillController::Instance()->CurrentExp();
    EXPECT_EQ(world.Count(Constant::ON_ENEMY_DIE, [&] { enemy->InstanceKill(); }), 0);
    EXPECT_EQ(world.run().CurrentKillCount(), kills);
    EXPECT_EQ(SkillController::Instance()->CurrentExp(), exp);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
}

TEST_F(PickupFromKillsTest, EnemiesLeftAtTheEndOfTheDayGoWithoutRewards) {
    SpawnEnemy({4, 4, 0}, 3);
    SpawnEnemy({-4, 4, 0}, 3);
    world.run().timeLeft = 1;
    const int kills = world.run().CurrentKillCount();
    // One tick uses up the last second and ends the day, clearing both enemies within the same
    // call.
    world.engine().events().Emit(Constant::TIMER_TICK_EVENT);
    EXPECT_EQ(world.spawner().CurrentEnemy(), 0);
    EXPECT_EQ(world.run().CurrentKillCount(), kills);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
}

TEST_F(PickupFromKillsTest, CoinsOfAKillEndUpCreditedWhenThePlayerComesNear) {
    // Half a unit away, near enough for the player to gather all five coins within the 60 steps
    // without moving.
    Enemy* enemy = SpawnEnemy(world.player().transform().position() + Vector3{0.5f, 0, 0}, 5);
    const int coins = world.run().CurrentCoinCount();
    enemy->InstanceKill();
    world.Step(60);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
    EXPECT_EQ(world.run().CurrentCoinCount(), coins + 5 * world.spawner().EnemyCoinValue());
}

}  // namespace
