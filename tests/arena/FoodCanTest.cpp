/*
 * Checks the life of a food can: the mark that announces it, the hits and burns it takes, what it
 * drops, and its return to the pool. SetUp starts a run and at once ends its wave, so the day's
 * own packs and cans do not disturb the counts. Most tests then spawn a can directly and damage
 * it, and read the outcome from the can, from the pooler's lists of coins and items, or from the
 * damage texts on show. Sixty steps of the world make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/FoodCan.h"
#include "arena/FoodCanSpawnMark.h"
#include "arena/IngameObject.h"
#include "core/Constant.h"
#include "platform/TextRenderer.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/TextDamage.h"
#include "support/PickupList.h"
#include "support/TestWorld.h"

namespace {

class FoodCanTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartRun();
        world.spawner().EndWave();
    }

    const DataArena& arena() { return Shipped().data.dataArena; }
    FoodCan* SpawnCan(const Vector3& at) {
        FoodCan* can = Helper::Spawn<FoodCan>(*world.scene().FindTemplate(arena().foodCan.name), at, nullptr);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_NE(can, nullptr);
        return can;
    }
    // Reads the damage numbers now on show from the active list of their pool. The result is empty
    // when no such pool exists yet, so a missing pool and no hits look the same.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        const auto& pools = world.pooler().poolingDict();
        auto it = pools.find(Shipped().data.dataSprite.textDamagePrefabs);
        if (it == pools.end()) return texts;
        for (const auto& ref : it->second.activeList) {
            if (const PoolingObject* text = ref.get()) {
                texts.push_back(text->gameObject().GetComponent<TextDamage>()->textDamage->text());
            }
        }
        return texts;
    }

    TestWorld world;
};

TEST_F(FoodCanTest, AMarkBlinksForTwoSecondsThenLeavesACanWhereItStood) {
    auto* mark = Helper::Spawn<FoodCanSpawnMark>(*world.scene().FindTemplate(arena().foodCanMark.name),
                                                 {3, -2, 0}, nullptr);
    ASSERT_NE(mark, nullptr);
    // The mark needs the name of the can's template before its blink ends, so it is set before any
    // step.
    mark->canTemplate = arena().foodCan.name;
    // Steps 110 and 125 lie on either side of the two seconds, 120 steps, that the mark blinks.
    world.Step(110);
    EXPECT_FALSE(mark->inPool());
    world.Step(15);
    EXPECT_TRUE(mark->inPool());
    int placed = 0;
    for (const auto& can : world.pooler().poolingDict().at(arena().foodCan.name).activeList) {
        placed += can->transform().position() == Vector3{3, -2, 0} ? 1 : 0;
    }
    EXPECT_EQ(placed, 1);
}

TEST_F(FoodCanTest, TheDaysHitPointMultiplierScalesTheCanAndACritBreaksItAtExactlyZero) {
    world.stats().configWave.hpMul = 2.0f;
    FoodCan* can = SpawnCan({2, 2, 0});
    can->baseHp = 10.0f;
    // Spawning has already worked out the hit points from the old base, so OnSpawn is run again to
    // take up the new one: 10 × 2 = 20.
    can->OnSpawn();
    EXPECT_FLOAT_EQ(can->MaxHp(), 20.0f);
    const int kills = world.run().CurrentKillCount();
    bool reported = false;
    can->OnCanFoodDie.Connect([&reported](FoodCan*) { reported = true; });
    // The crit doubles the hit to 20, which brings the can to exactly 0. That already counts as
    // broken, and the number shown is the doubled one.
    can->TakeDamage(10.0f, true);
    EXPECT_FALSE(can->IsAlive());
    EXPECT_TRUE(reported);
    EXPECT_TRUE(can->inPool());
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"20"}));
    EXPECT_EQ(world.run().CurrentKillCount(), kills) << "a broken can is no kill";
}

TEST_F(FoodCanTest, ABrokenCanScattersItsCoinsAndLeavesOneHeal) {
    FoodCan* can = SpawnCan({-3, 1, 0});
    can->TakeDamage(1000.0f, false);
    ASSERT_EQ(world.pooler().lstCoin.size(), static_cast<size_t>(can->coinDrop));
    EXPECT_EQ(can->coinDrop, 5);
    for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) {
        // The small addition absorbs float rounding for coins that land right at the limit of 1.
        EXPECT_LE(Vector3::Distance(coin->transform().position(), {-3, 1, 0}), 1.0f + 1e-4f);
    }
    ASSERT_EQ(world.pooler().listItemInGames.size(), 1u);
    EXPECT_EQ(static_cast<IngameObject*>(world.pooler().listItemInGames.front())->type, EItemInGame::Heal);
    EXPECT_EQ(static_cast<IngameObject*>(world.pooler().listItemInGames.front())->value, 1);
    // The can is back in the pool by now; a second hit must not drop another five coins.
    can->TakeDamage(1000.0f, false);
    EXPECT_EQ(world.pooler().lstCoin.size(), 5u) << "a broken can takes no more hits";
}

// Heals lie on the ground until walked over, so a can breaking in a fight would otherwise make a new
// pickup object in the middle of a frame.
TEST_F(FoodCanTest, EachCanStandingHasItsHealMadeBeforeItBreaks) {
    // The three heals stay on the ground and use up the pool's free ones, so each free heal
    // counted later was made for a can.
    for (int i = 0; i < 3; ++i) IngameObject::SpawnItemIngame({static_cast<float>(i), 4, 0}, 1, EItemInGame::Heal);
    const ObjectPooler::Pool& heals = world.pooler().poolingDict().at(Shipped().data.dataSprite.ingameItemPrefabs);
    ASSERT_EQ(heals.freeCount(), 0u);
    FoodCan* first = SpawnCan({-3, 1, 0});
    FoodCan* second = SpawnCan({3, 1, 0});
    EXPECT_EQ(heals.freeCount(), 2u);
    const size_t made = heals.created;
    first->TakeDamage(1000.0f, false);
    second->TakeDamage(1000.0f, false);
    EXPECT_EQ(heals.created, made);
    // The three laid out at the start plus one from each broken can.
    EXPECT_EQ(world.pooler().listItemInGames.size(), 5u);
}

TEST_F(FoodCanTest, TheOneHitConditionBreaksAnyCanAndShowsTheHitAsDealt) {
    world.stats().OneHitFood.SetValue(true);
    FoodCan* can = SpawnCan({2, 2, 0});
    can->TakeDamage(1.0f, true);
    EXPECT_FALSE(can->IsAlive());
    // Although the hit is a crit, it shows 1 and not 2: under this condition the can breaks
    // without the damage being doubled.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"1"}));
}

TEST_F(FoodCanTest, ABurnDealsAQuarterEachSecondForFourSecondsAndRestartsWhenRenewed) {
    FoodCan* can = SpawnCan({2, 2, 0});
    // Overrides the day's hit points with a round number, large enough that no tick breaks the
    // can.
    can->currentHP = can->maxHp = 100.0f;
    can->AddBurning(8.0f);
    ASSERT_TRUE(can->burnFx);
    EXPECT_EQ(can->burnFx->transform().parent(), &can->transform());
    world.Step(59);
    EXPECT_FLOAT_EQ(can->CurrentHp(), 100.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(can->CurrentHp(), 98.0f);
    world.Step(60);
    // Two ticks of 2 have left 96. Renewing replaces the rest of the first burn, so four more
    // ticks end at 88; if the first had run on beside the second, its last two would have brought
    // it to 84.
    can->AddBurning(8.0f);
    world.Step(240);
    EXPECT_FLOAT_EQ(can->CurrentHp(), 88.0f) << "two ticks of the first burn, four of the second";
    EXPECT_TRUE(can->burnFx);
    world.Step(7);
    EXPECT_FALSE(can->burnFx);
    // Two more seconds without a loss show that no tick outlives the effect.
    world.Step(120);
    EXPECT_FLOAT_EQ(can->CurrentHp(), 88.0f);
}

TEST_F(FoodCanTest, CansStillStandingAtTheEndOfTheDayGoWithoutADrop) {
    FoodCan* can = SpawnCan({2, 2, 0});
    can->AddBurning(4.0f);
    // With one second left, a single timer tick ends the day.
    world.run().timeLeft = 1;
    world.engine().events().Emit(Constant::TIMER_TICK_EVENT);
    world.Step(125);
    EXPECT_TRUE(can->inPool());
    EXPECT_FALSE(can->IsAlive());
    EXPECT_TRUE(world.pooler().lstCoin.empty());
    EXPECT_TRUE(world.pooler().listItemInGames.empty());
    FoodCan* again = SpawnCan({1, 1, 0});
    EXPECT_EQ(again, can) << "the pooled can comes back";
    EXPECT_TRUE(again->IsAlive());
}

TEST_F(FoodCanTest, TheSpawnerAnnouncesCansThroughTheMark) {
    world.run().StartWave();
    world.Step(8 * 60 + 5);
    // Counts pools under the mark's name, so it tells that marks are in use, not how many are out.
    EXPECT_GE(world.pooler().poolingDict().count(arena().foodCanMark.name), 1u);
}

TEST_F(FoodCanTest, AreaDamageOfThePlayerReachesCans) {
    FoodCan* can = SpawnCan({5, 5, 0});
    can->currentHP = can->maxHp = 100.0f;
    // The new can has to be taken into the physics world by a step before an area query can find
    // it.
    world.Step(1);
    Helper::CastDamage({5, 5, 0}, 1.0f, 30.0f, 0.0f, nullptr, nullptr, 1.0f, false, false);
    EXPECT_FLOAT_EQ(can->CurrentHp(), 70.0f);
}

}  // namespace
