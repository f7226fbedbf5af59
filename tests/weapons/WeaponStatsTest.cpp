/*
 * Checks how run bonuses turn a weapon's base values into its effective speed, range, damage, crit
 * chance and arrow count. Each test mounts weapons on the fixture's player, writes bonuses into
 * the shared stats object, then reads the result back through the weapon. The expected numbers
 * rely on stats being cleared after the run starts. The last test needs no weapon and checks the
 * static bow fan geometry.
 */
#include "player/FightFixture.h"

#include "support/PlayerArms.h"
#include "weapons/BowWeapon.h"
#include "weapons/MeleWeapon.h"
#include "weapons/RangeWeapon.h"
#include "weapons/WeaponRange.h"

namespace {

class WeaponStatsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }
};

TEST_F(WeaponStatsTest, AttackSpeedSetsTheCooldownAndGunReloadSpeedsUpEveryWeapon) {
    Weapon* sword = Mount("Wooden_Sword");
    ASSERT_FLOAT_EQ(sword->attackSpeedBase, 1.0f);
    stats->AttackSpeed.SetValueCount(50.0f);
    EXPECT_FLOAT_EQ(sword->AttackSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(sword->attackCooldown(), 2.0f / 3.0f);
    // Adds 100 points to the same sum instead of doubling the result: 1 + 0.5 + 1 = 2.5, not 1.5 *
    // 2 = 3.
    stats->GunReload.SetValue(true);
    EXPECT_FLOAT_EQ(sword->AttackSpeed(), 2.5f);
}

TEST_F(WeaponStatsTest, TypeAndClassBonusesReachOnlyTheirWeapons) {
    Weapon* sword = Mount("Wooden_Sword");
    stats->ASWithRangeWeapon.Setvalue(40.0f);
    EXPECT_FLOAT_EQ(sword->AttackSpeed(), 1.0f);
    stats->ASWithMeleWeapon.Setvalue(20.0f);
    stats->AddOnlyClassAttribute(EWeaponClass::Blade, EBaseAttribute::AttackSpeed, 10.0f);
    stats->AddOnlyClassAttribute(EWeaponClass::Gun, EBaseAttribute::AttackSpeed, 100.0f);
    // Matching bonuses add up before scaling, 1 + 0.2 + 0.1; multiplying them would give 1.32. The
    // ranged 40 and Gun 100 must leave no trace.
    EXPECT_FLOAT_EQ(sword->AttackSpeed(), 1.3f);
}

TEST_F(WeaponStatsTest, MeleeWeaponsGetAThirdOfTheRangeBonus) {
    Weapon* pistol = Mount("Pistol");
    player->AddWeapon(*MakeWeapon("Wooden_Sword"));
    Weapon* sword = ArmOf(*player, 1).EquipedWeapon();
    ASSERT_NE(sword, nullptr);
    // With a base of 100, a bonus of 30 gives the sword 10 and the pistol the full 30.
    sword->rangeBase = 100.0f;
    pistol->rangeBase = 100.0f;
    stats->AttackRange.SetValueCount(30.0f);
    EXPECT_FLOAT_EQ(sword->AttackRange(), 110.0f);
    EXPECT_FLOAT_EQ(pistol->AttackRange(), 130.0f);
}

TEST_F(WeaponStatsTest, RangeBecomesWorldUnitsThroughTheRatioAndTheBaseRange) {
    Weapon* pistol = Mount("Pistol");
    pistol->rangeBase = 150.0f;
    player->rangeRatio = 100.0f;
    player->baseRange = 1.0f;
    // 150 / 100 + 1 = 2.5.
    EXPECT_FLOAT_EQ(pistol->UnitRange(), 2.5f);
}

TEST_F(WeaponStatsTest, MountingFixesTheSearchRadiusAtTheMountPoint) {
    Weapon* pistol = Mount("Pistol");
    ASSERT_NE(pistol->weaponRange, nullptr);
    EXPECT_FLOAT_EQ(pistol->weaponRange->Range, pistol->UnitRange());
    EXPECT_EQ(pistol->weaponRange->transform().parent(), &player->transform());
    const Vector3 mount = ArmOf(*player, 0).HandSlot->position();
    EXPECT_NEAR(pistol->weaponRange->transform().position().x, mount.x, 1e-5f);
    EXPECT_NEAR(pistol->weaponRange->transform().position().y, mount.y, 1e-5f);
    // The search radius is a child of the player, so it keeps its mount offset when the player
    // moves.
    player->transform().SetPosition({3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(pistol->weaponRange->transform().position().x, mount.x + 3.0f, 1e-5f);
}

TEST_F(WeaponStatsTest, BowsGetTheExtraArrowsOthersDoNot) {
    stats->ExtraArrow.SetValue(2);
    Weapon* bow = Mount("Short_Bow");
    ASSERT_EQ(bow->bulletNumbBase, 1);
    EXPECT_EQ(bow->BulletNumb(), 3);
    Weapon* pistol = Mount("Pistol");
    EXPECT_EQ(pistol->BulletNumb(), pistol->bulletNumbBase);
}

TEST_F(WeaponStatsTest, DamageAddsEveryRunBonus) {
    Weapon* sword = Mount("Wooden_Sword");
    sword->damageBase = 10.0f;
    stats->Damage.SetValueCount(10.0f);
    stats->CoinDamageAdd.Setvalue(5.0f);
    stats->OnHitDamageAdd.Setvalue(5.0f);
    stats->BerserkDamageAdd.Setvalue(20.0f);
    stats->AddOnlyClassAttribute(EWeaponClass::Blade, EBaseAttribute::Damage, 10.0f);
    // The five bonuses total 50 percent, so 10 becomes 15.
    EXPECT_FLOAT_EQ(sword->Damage(), 15.0f);
}

TEST_F(WeaponStatsTest, CriticalRollsSucceedBelowTheChance) {
    Weapon* sword = Mount("Wooden_Sword");
    auto count = [&](float chance) {
        sword->critBase = chance;
        int crits = 0;
        for (int i = 0; i < 2000; ++i) crits += sword->RollCrit() ? 1 : 0;
        return crits;
    };
    EXPECT_EQ(count(0.0f), 0);
    EXPECT_EQ(count(100.0f), 2000);
    // One standard deviation here is about 0.01, so the tolerance allows roughly three.
    EXPECT_NEAR(count(25.0f) / 2000.0, 0.25, 0.03);
    // The negative bonus cancels the base chance: 25 - 25 = 0.
    stats->CritChance.SetValueCount(-25.0f);
    EXPECT_EQ(count(25.0f), 0);
}

TEST_F(WeaponStatsTest, BowFansSpreadFifteenDegreesUpToAHundredAndTwenty) {
    struct Case {
        int count;
        float first;
        float step;
    };
    // The fan is centred on the aim angle, 40. Nine arrows fill 8 * 15 = 120 degrees, starting at
    // 40 - 60 = -20; thirteen keep that width with a step of 120 / 12 = 10.
    for (const Case& c : {Case{1, 40.0f, 0.0f}, Case{2, 32.5f, 15.0f}, Case{3, 25.0f, 15.0f},
                          Case{9, -20.0f, 15.0f}, Case{13, -20.0f, 10.0f}}) {
        EXPECT_FLOAT_EQ(BowWeapon::FanFirst(40.0f, c.count), c.first) << c.count;
        EXPECT_FLOAT_EQ(BowWeapon::FanStep(c.count), c.step) << c.count;
    }
}

}  // namespace
