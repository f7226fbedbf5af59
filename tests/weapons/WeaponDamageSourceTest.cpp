/*
 * Tests that damage is booked to the right source: the ledger row of the owned weapon, or the
 * chain source for lightning that jumps on. One test compares the rows of mounted weapons with the
 * ledger. The other two give a weapon a source by hand, attack, and read the source from the hits
 * that the enemies recorded.
 */
#include <vector>

#include <gtest/gtest.h>

#include "player/FightFixture.h"
#include "stats/DamageLedger.h"
#include "support/PlayerArms.h"
#include "weapons/RangeWeapon.h"
#include "weapons/ThunderStaff.h"
#include "weapons/WeaponBullet.h"

namespace {

class WeaponDamageSourceTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }
};

TEST_F(WeaponDamageSourceTest, EachMountedWeaponCountsForTheLedgerRowOfItsOwnedWeapon) {
    ItemController::Instance()->AddWeapon(MakeWeapon("Pistol"));
    game->StartWave();
    world.ClearArena();
    const auto& owned = ItemController::Instance()->itemIngames->lstOwnedWeapon;
    // One weapon is there from the start of the run and one was added above.
    ASSERT_EQ(owned.size(), 2u);
    const DamageLedger& ledger = *stats->damageLedger();
    for (int i = 0; i < 2; ++i) {
        const Weapon* mounted = ArmOf(*player, i).EquipedWeapon();
        ASSERT_NE(mounted, nullptr) << i;
        EXPECT_EQ(mounted->damageSource.row, i);
        EXPECT_EQ(ledger.SourceOf(*owned[static_cast<size_t>(i)]).row, i);
    }
}

TEST_F(WeaponDamageSourceTest, ABulletStillCountsForItsWeaponAfterTheWeaponIsGone) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    ASSERT_NE(pistol, nullptr);
    // The row is set before the shot because the bullet has to carry it along: by the time it
    // hits, the weapon is gone.
    pistol->damageSource = DamageSource::Weapon(4);
    pistol->attackCooling = true;
    pistol->firePos->SetRotation(0.0f);
    const Vector3 from = pistol->firePos->position();
    ASSERT_NE(pistol->ShotBullet(false), nullptr);
    player->ClearWeapon();
    Step();
    // The enemy appears after the weapons are cleared, so the hit cannot come earlier. Its place
    // is worked out from the fire point saved before that.
    TestEnemy* enemy = SpawnEnemy(from + Vector3{1.5f, 0.0f, 0.0f});
    StepSeconds(1.0f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].source.row, 4);
}

TEST_F(WeaponDamageSourceTest, AChainLightningCountsItsTargetForTheWeaponAndTheRestAsChains) {
    auto* staff = Mount<ThunderStaff>("Thunder_Staff");
    ASSERT_NE(staff, nullptr);
    staff->damageSource = DamageSource::Weapon(1);
    staff->attackCooling = true;
    const Vector3 center{4.0f, 3.0f, 0.0f};
    TestEnemy* first = SpawnEnemy(center);
    TestEnemy* near = SpawnEnemy(center + Vector3{0.4f, 0.0f, 0.0f});
    staff->target = &first->gameObject();
    // The attack is called directly with a target set by hand. Both hits are there when the call
    // returns, so no step is needed. The second enemy stands 0.4 units away, near enough for the
    // chain.
    staff->PerformAttack();
    ASSERT_EQ(first->hits.size(), 1u);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(first->hits[0].source.row, 1);
    EXPECT_EQ(near->hits[0].source.row, DamageSource::CHAIN);
}

}  // namespace
