/*
 * Drives coins and heal items through an arena run, from the ground through the flight to the
 * player and on to the credit. A pickup is first called, by range, by touch, by the end of the day
 * or by a direct Recevied, which sets reviced. It then flies until revicedFrame marks its arrival,
 * and a later frame pays it out and returns it to the pool. Tests place objects, advance whole
 * frames with world.Step and read the flags, the pooler's lists and the run's coin count.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "arena/IngameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenHandle.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"
#include "services/SpriteManager.h"
#include "support/PickupList.h"
#include "support/TestWorld.h"

namespace {

// Day 1 of a run with the spawner stopped, so the arena holds only what a test puts there.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartRun();
        world.spawner().EndWave();
        // Flight speeds are set on a private copy, so the shipped catalogue stays as it is and the
        // frame counts below do not depend on its tuning. SpriteManager is given a pointer to the
        // copy, which is why it is a fixture member and not a local.
        catalogue = Shipped().data.dataSprite;
        catalogue.itemFlySpeed = 10.0f;
        catalogue.itemFlySpeedIncrease = 20.0f;
        SpriteManager::Instance()->dataSprite = &catalogue;
    }

    Vector3 PlayerAt() { return world.player().transform().position(); }
    // back() is the new coin only while the list is below maxCoinInGame; at that limit a spawn
    // merges into an existing coin and appends nothing.
    IngameObject* Coin(const Vector3& at, int value = 1) {
        IngameObject::SpawnCoin(at, value);
        return static_cast<IngameObject*>(world.pooler().lstCoin.back());
    }
    int CoinValueOnGround() {
        int sum = 0;
        for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) sum += coin->value;
        return sum;
    }
    // Counts active pooled objects by prefab, not list entries, which exposes an object taken from
    // the pool but missing from lstCoin.
    size_t CoinObjects() {
        return world.pooler().poolingDict().at(catalogue.coinItemPrfabs).activeList.size();
    }

    TestWorld world;
    DataSprite catalogue;
};

TEST_F(PickupTest, ACoinAtPickupRangeOnScreenStartsFlying) {
    // Placed exactly at the range, so the distance check has to include its boundary.
    IngameObject* coin = Coin(PlayerAt() + Vector3{world.player().AbsorbRange(), 0, 0});
    EXPECT_FALSE(coin->reviced);
    world.Step(1);
    EXPECT_TRUE(coin->reviced);
}

TEST_F(PickupTest, AnOffScreenCoinWaitsForTheEndOfTheDayWhateverTheRange) {
    world.stats().pickupRange.AddValueCount(10000.0f);
    const ResolutionManager& screen = *ResolutionManager::Instance();
    const float beyond = screen.ScreenRightEdge() + IngameObject::SCREEN_MARGIN + 1.0f;
    // The spot must be off screen yet inside the arena; otherwise the map's edge, not the screen
    // test, could decide the outcome.
    ASSERT_LT(beyond, world.map().ClampInMap({100, 0}).x);
    IngameObject* coin = Coin({beyond, PlayerAt().y, 0});
    world.Step(30);
    EXPECT_FALSE(coin->reviced);
    EXPECT_FALSE(coin->icon->enabled()) << "nothing is drawn off screen";
    world.pooler().EndWave();
    EXPECT_TRUE(coin->reviced);
}

TEST_F(PickupTest, FlightAcceleratesThenPlacesOnThePlayerAndCreditsOneFrameLater) {
    IngameObject* coin = Coin(PlayerAt() + Vector3{1.0f, 0, 0}, 4);
    coin->Recevied(false);
    const int coins = world.run().CurrentCoinCount();
    // With the fixture's speeds, five frames leave the coin short of the 1 unit it has to cover
    // and the sixth places it exactly on the player. Payment waits for the seventh, so the coin
    // count is compared on both sides of that last step.
    for (int frame = 1; frame <= 5; ++frame) {
        world.Step(1);
        EXPECT_FALSE(coin->revicedFrame) << "frame " << frame;
    }
    world.Step(1);
    EXPECT_TRUE(coin->revicedFrame);
    EXPECT_EQ(coin->transform().position(), PlayerAt());
    EXPECT_EQ(world.run().CurrentCoinCount(), coins);
    world.Step(1);
    EXPECT_EQ(world.run().CurrentCoinCount(), coins + 4);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
    EXPECT_TRUE(coin->inPool());
}

TEST_F(PickupTest, AnArrivalWaitsWhileThePlayerIsDying) {
    IngameObject* coin = Coin(PlayerAt(), 2);
    coin->Recevied(false);
    world.Step(1);
    ASSERT_TRUE(coin->revicedFrame);
    const int coins = world.run().CurrentCoinCount();
    // The coin has already arrived, so what is held back here is the payment. Ten frames pass
    // unpaid, and the first one after the flag drops pays the 2.
    world.player().dieing = true;
    world.Step(10);
    EXPECT_EQ(world.run().CurrentCoinCount(), coins);
    world.player().dieing = false;
    world.Step(1);
    EXPECT_EQ(world.run().CurrentCoinCount(), coins + 2);
}

TEST_F(PickupTest, CollectingAHealStopsItsBobbingAndDropsItsGlowOnce) {
    IngameObject* heal = IngameObject::SpawnItemIngame(PlayerAt() + Vector3{3, 0, 0}, 1, EItemInGame::Heal);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->icon->sortingOrder(), catalogue.itemSO);
    PoolingObject* glow = heal->fxItem.get();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(heal->idleTween.IsActive());
    world.Step(20);
    EXPECT_NE(heal->icon->transform().localPosition(), Vector3::Zero()) << "it bobs";

    heal->Recevied(false);
    EXPECT_FALSE(heal->idleTween.IsActive());
    EXPECT_TRUE(glow->inPool());
    EXPECT_FALSE(heal->fxItem);
    const float speed = heal->reviceSpeed;
    // A second call must change nothing: a pickup already in flight keeps the speed it has.
    heal->Recevied(false);
    EXPECT_EQ(heal->reviceSpeed, speed);
}

TEST_F(PickupTest, AHealRestoresATenthOfTheMaximumHitPoints) {
    world.player().currentHp = 1.0f;
    IngameObject* heal = IngameObject::SpawnItemIngame(PlayerAt(), 1, EItemInGame::Heal);
    heal->Recevied(false);
    // One frame to arrive and one to apply the heal, the same delay as for coins.
    world.Step(2);
    EXPECT_FLOAT_EQ(world.player().currentHp, 1.0f + world.player().MaxHp() * 0.1f);
    EXPECT_TRUE(world.pooler().listItemInGames.empty());
}

TEST_F(PickupTest, EndOfDayCallsEverythingOnTheGroundToThePlayer) {
    // Six coins of 2, from x -15 to -10, give the 12 expected at the end. The heal lies across the
    // arena, so the call has to work at a distance from either side.
    for (int i = 0; i < 6; ++i) Coin({-15.0f + static_cast<float>(i), 12.0f, 0.0f}, 2);
    IngameObject::SpawnItemIngame({15, -12, 0}, 1, EItemInGame::Heal);
    const int coins = world.run().CurrentCoinCount();
    world.pooler().EndWave();
    for (const IngameObject* p : AsIngameObjects(world.pooler().lstCoin)) EXPECT_TRUE(p->reviced);
    for (const IngameObject* p : AsIngameObjects(world.pooler().listItemInGames)) EXPECT_TRUE(p->reviced);
    world.Step(180);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
    EXPECT_TRUE(world.pooler().listItemInGames.empty());
    EXPECT_EQ(world.run().CurrentCoinCount(), coins + 12);
}

TEST_F(PickupTest, TheFiftyFirstCoinMergesIntoOneAlreadyThere) {
    const Vector3 far{-18, 13, 0};
    // Fills the ground to the limit with coins of value 1. The spawn of 3 then has to land on one
    // of them: 50 + 3 = 53 in total, and exactly one coin worth 1 + 3 = 4.
    for (int i = 0; i < world.pooler().maxCoinInGame; ++i) Coin(far);
    ASSERT_EQ(world.pooler().lstCoin.size(), 50u);
    const size_t objects = CoinObjects();
    IngameObject::SpawnCoin(far, 3);
    EXPECT_EQ(world.pooler().lstCoin.size(), 50u);
    EXPECT_EQ(CoinObjects(), objects);
    EXPECT_EQ(CoinValueOnGround(), 53);
    int raised = 0;
    for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) raised += coin->value == 4 ? 1 : 0;
    EXPECT_EQ(raised, 1);
}

TEST_F(PickupTest, CoinDropsScatterWithTheirCountAndStayInTheArena) {
    world.run().DropCoin({2, 2, 0}, 0);
    EXPECT_TRUE(world.pooler().lstCoin.empty());

    world.run().DropCoin({2, 2, 0}, 10);
    ASSERT_EQ(world.pooler().lstCoin.size(), 10u);
    for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) {
        // Ten coins may lie up to 2 units from the drop point; the small extra absorbs float
        // rounding.
        EXPECT_LE(Vector3::Distance(coin->transform().position(), {2, 2, 0}), 2.0f + 1e-4f);
        EXPECT_EQ(coin->value, world.spawner().EnemyCoinValue());
    }

    // Clamping a far point yields the arena's corner, where a scatter could leave the map on two
    // sides. A position inside the map is unchanged by clamping, so equality shows that the coin
    // stayed in.
    const Vector2 corner = world.map().ClampInMap({1000, 1000});
    world.run().DropCoin(corner.ToVector3(), 20);
    for (const IngameObject* coin : AsIngameObjects(world.pooler().lstCoin)) {
        const Vector2 at(coin->transform().position());
        EXPECT_EQ(world.map().ClampInMap(at), at);
    }
}

TEST_F(PickupTest, TouchingThePlayerCollectsEvenOutsideThePickupRange) {
    // A large negative bonus takes the range down to its floor of 0. A coin 0.2 away is then out
    // of range, and touching is the one cause left.
    world.stats().pickupRange.AddValueCount(-100.0f);
    ASSERT_FLOAT_EQ(world.player().AbsorbRange(), 0.0f);
    IngameObject* coin = Coin(PlayerAt() + Vector3{0.2f, 0, 0});
    world.Step(3);
    EXPECT_TRUE(coin->reviced);
}

}  // namespace
