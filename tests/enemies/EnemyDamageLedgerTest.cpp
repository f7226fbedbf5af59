/*
 * Checks what the damage ledger of a run records when enemies are hurt. Tests spawn a dummy with
 * known hit points, hurt it through TakeDamage, InstanceKill, burning or an area cast, and then
 * read the day's figures from the row of the source they named. The ledger lives in
 * stats->ingameData, so figures add up within a test until that object is replaced.
 */
#include "enemies/EnemyWorld.h"

#include <string>

#include "services/Helper.h"
#include "stats/DamageLedger.h"

namespace {

constexpr DamageSource SLOT_TWO = DamageSource::Weapon(2);

class EnemyDamageLedgerTest : public EnemyWorld {
protected:
    static constexpr Vector3 AWAY{10.0f, 0.0f, 0.0f};

    // Each kind once: a pooled enemy keeps the stats of the kind it was made from.
    Enemy* Spawn(float hp, bool dropsNothing = false) {
        // The counter makes a new id on every call, so each dummy gets a pool of its own and its
        // own hit points.
        EnemyDataConfig config = Config("Dummy" + std::to_string(kinds_++), hp);
        config.dontDropOnDie = dropsNothing;
        return SpawnAt(Kind(config), AWAY);
    }
    // Refers into the current ingameData, so a reference must not be kept across its replacement.
    const DamageFigures& Day(uint8_t row) const { return stats->ingameData->damageLedger.RowAt(row).day; }

private:
    int kinds_ = 0;
};

// What a blow counts for is the hit points it took, after the critical doubling.
TEST_F(EnemyDamageLedgerTest, ABlowCountsTheHitPointsItTookAndTheKillItMade) {
    struct Case {
        const char* what;
        float hp;
        float value;
        bool crit;
        double counted;
        int kills;
    };
    // A blow counts min(damage dealt, hit points left): a critical 4 deals 8, but with 5 left it
    // counts 5 and kills. A heal adds no damage yet is still recorded as a hit, as the check for
    // one hit in every case shows.
    const Case cases[] = {
        {"a plain hit", 20.0f, 7.0f, false, 7.0, 0},
        {"a critical hit counts double", 20.0f, 7.0f, true, 14.0, 0},
        {"an overkill counts the hit points left", 5.0f, 50.0f, false, 5.0, 1},
        {"a critical overkill too", 5.0f, 4.0f, true, 5.0, 1},
        {"a heal counts nothing", 20.0f, -5.0f, false, 0.0, 0},
    };
    for (const Case& c : cases) {
        // Starts each case on an empty ledger; otherwise the sums of earlier cases would be
        // included.
        stats->ingameData = std::make_unique<IngameData>();
        Enemy* enemy = Spawn(c.hp);
        enemy->TakeDamage(c.value, 0.0f, nullptr, false, c.crit, SLOT_TWO);
        EXPECT_DOUBLE_EQ(Day(SLOT_TWO.row).damage, c.counted) << c.what;
        EXPECT_EQ(Day(SLOT_TWO.row).kills, c.kills) << c.what;
        EXPECT_EQ(Day(SLOT_TWO.row).hits, 1) << c.what;
        EXPECT_EQ(Day(SLOT_TWO.row).crits, c.crit ? 1 : 0) << c.what;
        // Survivors are removed before the next case; a killed enemy has already gone.
        if (enemy->IsAlive()) enemy->Despawn();
    }
}

TEST_F(EnemyDamageLedgerTest, ADeadEnemyCountsNothingAndAKillWithoutRewardIsNoKill) {
    Enemy* enemy = Spawn(5.0f);
    enemy->TakeDamage(10.0f, 0.0f, nullptr, false, false, SLOT_TWO);
    // The second blow falls on a dead enemy and must leave the hit count at 1.
    enemy->TakeDamage(10.0f, 0.0f, nullptr, false, false, SLOT_TWO);
    EXPECT_EQ(Day(SLOT_TWO.row).hits, 1);

    Enemy* decoy = Spawn(5.0f, true);
    // Uses another weapon's row, so the figures of the first enemy do not mix in. The 5 hit points
    // taken still count as damage; only the kill is withheld.
    decoy->TakeDamage(10.0f, 0.0f, nullptr, false, false, DamageSource::Weapon(0));
    EXPECT_DOUBLE_EQ(Day(0).damage, 5.0);
    EXPECT_EQ(Day(0).kills, 0) << "the run does not count it as a kill either";
}

TEST_F(EnemyDamageLedgerTest, AnInstantKillCountsTheHitPointsLeftForItsWeapon) {
    Enemy* enemy = Spawn(40.0f);
    enemy->TakeDamage(10.0f, 0.0f, nullptr, false, false, SLOT_TWO);
    enemy->InstanceKill(SLOT_TWO);
    // 10 from the blow plus the 30 that were left makes 40.
    EXPECT_DOUBLE_EQ(Day(SLOT_TWO.row).damage, 40.0);
    EXPECT_EQ(Day(SLOT_TWO.row).kills, 1);
}

TEST_F(EnemyDamageLedgerTest, BurnTicksCountAsBurningWhoeverLitTheFire) {
    Enemy* enemy = Spawn(1000.0f);
    enemy->AddBurning(20.0f);
    Seconds(4.5f);
    // Five ticks of 5 within 4.5 seconds. AddBurning is given no source, and the ticks must land
    // in the burning row and not in the unknown one checked last.
    EXPECT_DOUBLE_EQ(Day(DamageSource::BURNING).damage, 25.0);
    EXPECT_EQ(Day(DamageSource::BURNING).hits, 5);
    EXPECT_DOUBLE_EQ(Day(DamageSource::UNKNOWN).damage, 0.0);
}

TEST_F(EnemyDamageLedgerTest, AreaDamageCountsForTheSourceItWasCastFor) {
    const Template& kind = Kind(Config("Target", 30.0f));
    ASSERT_NE(SpawnAt(kind, AWAY), nullptr);
    ASSERT_NE(SpawnAt(kind, AWAY + Vector3{0.5f, 0.0f, 0.0f}), nullptr);
    Frames(1);
    Helper::CastDamage(AWAY, 2.0f, 8.0f, 0.0f, nullptr, nullptr, 1.0f, false, false, nullptr, SLOT_TWO);
    // Both targets, 0 and 0.5 units from the centre, lie inside the radius of 2 and take 8 each.
    EXPECT_DOUBLE_EQ(Day(SLOT_TWO.row).damage, 16.0);
    EXPECT_EQ(Day(SLOT_TWO.row).hits, 2);
}

}  // namespace
