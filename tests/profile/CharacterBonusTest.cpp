/*
 * Checks which totals each character adds to a run's attributes, and with which sign. A table
 * pairs a character with its expectations, and one test walks it: it selects the character at the
 * top level, recalculates and compares the totals with the values of that character's own config.
 * Two more tests cover a bonus that scales with the kill count and one that follows an upgrade.
 * Each test works in the same order: change the profile, the selection or the kill count, call
 * CalculateAttribute, then read the totals.
 */
#include <functional>
#include <string>

#include "profile/ProfileFixture.h"
#include "stats/StatsController.h"

namespace {

using Attr = EBaseAttribute;
using Class = EWeaponClass;

// The MaxHP expectations are written as this base plus or minus a bonus, so a character that
// replaced the total instead of adding to it would fail.
constexpr float BASE_MAX_HP = 100.0f;
// Must not be zero: with no kills the per-kill parts of Char_23 would vanish and its row could not
// tell whether they are applied.
constexpr int32_t RUN_KILLS = 200;

class CharacterBonusTest : public ProfileFixture {
protected:
    // The base SetUp has to run first, because player and world are used right after it.
    void SetUp() override {
        ProfileFixture::SetUp();
        player->LoadData();
        player->baseMaxHp = BASE_MAX_HP;
        stats = &world.stats();
        // The kill count lives in this object, so it has to exist before the count is written and
        // before anything is calculated.
        stats->ingameData = std::make_unique<IngameData>();
        stats->ingameData->currentKill = RUN_KILLS;
    }

    // Recomputes the run's totals with `id` selected at the top level, so that all four values differ
    // from their level-one values.
    const CharacterConfig& Recompute(EIdChar id) {
        // Written before the selection, because the selected config takes its level from the
        // profile. A character without an entry here would be shown at level one.
        player->playerData.dicLevelCharcter[id] = CharacterDataConfig::MAX_LEVEL;
        characters->SelectCharacter(id);
        stats->CalculateAttribute();
        return characters->CurrentConfig();
    }

    // Borrowed from the fixture's world, not owned, and null until SetUp has run.
    StatsController* stats = nullptr;
};

using Check = std::function<void(const StatsController&, const CharacterConfig&)>;

// One row of the table. `check` runs after `id` has been selected and the totals recalculated, and
// receives that character's config, so most expectations follow the data instead of repeating its
// numbers.
struct BonusCase {
    EIdChar id;
    Check check;
};

// One controller goes through all the rows without a reset, so the test also shows that nothing is
// left over from the row before: Char_2 expects a general AttackSpeed of 0 right after Char_1 was
// given one.
TEST_F(CharacterBonusTest, EachCharacterAddsItsOwnBonusesWithTheirSigns) {
    const BonusCase cases[] = {
        {EIdChar::Char_1,
         [](const StatsController& s, const CharacterConfig& c) {
             // What value1 to value4 stand for differs by character: value1 is general damage here
             // but a class-only attack speed for Char_2, so each row spells out its own mapping.
             EXPECT_EQ(s.Damage.Value(), c.value1);
             EXPECT_EQ(s.MoveSpeed.Value(), c.value2);
             EXPECT_EQ(s.AttackSpeed.Value(), c.value3);
         }},
        {EIdChar::Char_2,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.GetClassOnly(Class::Unarmed, Attr::AttackSpeed), c.value1);
             EXPECT_EQ(s.AttackSpeed.Value(), 0.0f) << "a class-only bonus does not reach other weapons";
             EXPECT_EQ(s.Evasion.Value(), c.value2);
         }},
        {EIdChar::Char_3,
         [](const StatsController& s, const CharacterConfig& c) {
             // Both bonuses are bound to the Element class, so they are looked up by weapon class
             // and attribute and not in the general totals.
             EXPECT_EQ(s.GetClassOnly(Class::Element, Attr::Damage), c.value1);
             EXPECT_EQ(s.GetClassOnly(Class::Element, Attr::AttackSpeed), c.value2);
         }},
        {EIdChar::Char_4,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.ASWithDiffWeapon.Value(), c.value1);
             EXPECT_EQ(s.MoveSpeed.Value(), c.value2);
         }},
        {EIdChar::Char_5,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.CoinBank.Value(), c.value1);
             EXPECT_EQ(s.DamageByCoin.Value(), c.value2);
             // A literal, because this part of the bonus is not compared with any of the config's
             // values.
             EXPECT_EQ(s.ItemDiscount.Value(), -100.0f);
         }},
        {EIdChar::Char_6,
         [](const StatsController& s, const CharacterConfig& c) {
             // This row expects 1 where the loop below expects 6 for the other characters, which
             // is why the loop leaves this id out.
             EXPECT_EQ(s.WeaponSlot.Value(), 1);
             EXPECT_EQ(s.AttackSpeed.Value(), c.value1);
             EXPECT_EQ(s.Damage.Value(), c.value2);
         }},
        {EIdChar::Char_7,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_TRUE(s.OnlyRangeWeapon.Value());
             EXPECT_EQ(s.AttackRange.Value(), c.value1);
             EXPECT_EQ(s.AttackSpeed.Value(), c.value2);
         }},
        {EIdChar::Char_8,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_TRUE(s.OnlyMeleWeapon.Value());
             EXPECT_EQ(s.Damage.Value(), c.value1);
             EXPECT_EQ(s.LifeLeech.Value(), c.value2);
         }},
        {EIdChar::Char_9,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_TRUE(s.CannotRegen.Value());
             EXPECT_EQ(s.HpLostPerSec.Value(), 1.0f);
             EXPECT_EQ(s.LifeLeech.Value(), c.value1);
             EXPECT_EQ(s.MoveSpeed.Value(), c.value2);
         }},
        {EIdChar::Char_10,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_TRUE(s.CannotMovingAttack.Value());
             EXPECT_EQ(s.AttackSpeed.Value(), c.value1);
             EXPECT_EQ(s.AttackRange.Value(), c.value2);
             EXPECT_EQ(s.MoveSpeed.Value(), c.value3);
         }},
        {EIdChar::Char_11,
         [](const StatsController& s, const CharacterConfig& c) {
             // The minus sign belongs to the expectation and not to the config: a value1 of 15 has
             // to arrive in the total as -15.
             EXPECT_EQ(s.ASWithMeleWeapon.Value(), -c.value1);
             EXPECT_EQ(s.GetClassOnly(Class::Gun, Attr::AttackSpeed), c.value2);
         }},
        {EIdChar::Char_12,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.MaxHP.Value(), BASE_MAX_HP + c.value1);
             EXPECT_EQ(s.Armor.Value(), c.value2);
             EXPECT_EQ(s.HpRegen.Value(), c.value3);
         }},
        {EIdChar::Char_13,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.GetClassOnly(Class::Bow, Attr::Damage), c.value1);
             EXPECT_EQ(s.AttackRange.Value(), c.value2);
             EXPECT_EQ(s.GetClassOnly(Class::Bow, Attr::AttackSpeed), c.value3);
         }},
        {EIdChar::Char_14,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.MoveSpeed.Value(), c.value1);
             EXPECT_EQ(s.Evasion.Value(), c.value2);
         }},
        {EIdChar::Char_15,
         [](const StatsController& s, const CharacterConfig& c) {
             // The penalties apply to the general totals, while the two gains below count for
             // Heavy weapons only.
             EXPECT_EQ(s.MoveSpeed.Value(), -c.value1);
             EXPECT_EQ(s.AttackSpeed.Value(), -c.value2);
             EXPECT_EQ(s.GetClassOnly(Class::Heavy, Attr::AttackRange), c.value3);
             EXPECT_EQ(s.GetClassOnly(Class::Heavy, Attr::Damage), c.value4);
         }},
        {EIdChar::Char_16,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.AttackRange.Value(), -c.value1);
             // Subtracted from the base: a value2 of 20 would have to give 100 - 20 = 80.
             EXPECT_EQ(s.MaxHP.Value(), BASE_MAX_HP - c.value2);
             EXPECT_EQ(s.CritChance.Value(), c.value3);
             EXPECT_EQ(s.AttackSpeed.Value(), c.value4);
         }},
        {EIdChar::Char_17,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.AttackSpeed.Value(), -c.value1);
             EXPECT_EQ(s.GetClassOnly(Class::Explose, Attr::Damage), c.value2);
             EXPECT_EQ(s.ExploseRadius.Value(), c.value3);
         }},
        {EIdChar::Char_18,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.MoveSpeed.Value(), -c.value1);
             EXPECT_EQ(s.EnemySpeed.Value(), -c.value2);
             // The sign is part of what is tested: this character lowers EnemyCount, while Char_20
             // and Char_21 raise it.
             EXPECT_EQ(s.EnemyCount.Value(), -c.value3);
         }},
        {EIdChar::Char_19,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.ExpIncrease.Value(), c.value1);
             EXPECT_EQ(s.ItemDiscount.Value(), -c.value2);
         }},
        {EIdChar::Char_20,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.Damage.Value(), c.value1);
             EXPECT_EQ(s.EnemyCount.Value(), c.value2);
             EXPECT_EQ(s.CoinCorupted.Value(), c.value3);
         }},
        {EIdChar::Char_21,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.Armor.Value(), c.value1);
             EXPECT_EQ(s.EnemyCount.Value(), c.value2);
             EXPECT_EQ(s.DamageWhenTakeHit.Value(), c.value3);
         }},
        {EIdChar::Char_22,
         [](const StatsController& s, const CharacterConfig& c) {
             EXPECT_EQ(s.MoveSpeed.Value(), c.value1);
             EXPECT_EQ(s.Evasion.Value(), c.value2);
             EXPECT_EQ(s.Armor.Value(), -c.value3);
             // A plain member, not a total read through Value(). The next row expects 60 again, so
             // a recalculation has to bring it back down as well as raise it.
             EXPECT_EQ(s.MaxEvasion, 90);
         }},
        {EIdChar::Char_23,
         [](const StatsController& s, const CharacterConfig& c) {
             // A flat part plus a part for each kill: with 200 kills, a value3 of 0.1 would add
             // 20. The float comparison allows for rounding in the product.
             EXPECT_FLOAT_EQ(s.Damage.Value(), c.value1 + c.value3 * RUN_KILLS);
             EXPECT_EQ(s.GetClassOnly(Class::Element, Attr::Damage), c.value2);
             EXPECT_FLOAT_EQ(s.MaxHP.Value(), BASE_MAX_HP + c.value4 * RUN_KILLS);
         }},
    };
    for (const BonusCase& bonus : cases) {
        // Adds the character's name to a failure message, which would otherwise point only to a
        // line in the table or loop.
        SCOPED_TRACE(std::string(EnumName(bonus.id)));
        const CharacterConfig& config = Recompute(bonus.id);
        // Both sides of the checks come from the same config, so they could also agree at a wrong
        // level. Stopping here keeps the test from passing on level-one values.
        ASSERT_EQ(config.charLevel, CharacterDataConfig::MAX_LEVEL);
        bonus.check(*stats, config);
        // Checks the other side of the exception: 90 belongs to Char_22 alone.
        if (bonus.id != EIdChar::Char_22) {
            EXPECT_EQ(stats->MaxEvasion, 60);
        }
        if (bonus.id != EIdChar::Char_6) {
            EXPECT_EQ(stats->WeaponSlot.Value(), 6);
        }
    }
}

// With 0 kills the total is value1 alone. After the count rises to 1000 it must be value1 + value3
// * 1000, which also shows that a recalculation starts afresh: adding to the old total would count
// value1 twice.
TEST_F(CharacterBonusTest, TheKillScaledBonusGrowsWithEachRecomputation) {
    stats->ingameData->currentKill = 0;
    const float damageWithoutKills = Recompute(EIdChar::Char_23).value1;
    EXPECT_EQ(stats->Damage.Value(), damageWithoutKills);

    stats->ingameData->currentKill = 1000;
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damageWithoutKills + characters->CurrentConfig().value3 * 1000);
}

TEST_F(CharacterBonusTest, TheBonusFollowsTheCharactersLevel) {
    player->playerData.dicLevelCharcter[EIdChar::Char_14] = 1;
    // Has to cover the cost of leaving level one. An upgrade that cannot be paid changes nothing,
    // and the last check would then fail.
    player->playerData.heroPieces = 1000;
    characters->SelectCharacter(EIdChar::Char_14);
    stats->CalculateAttribute();
    const float levelOne = stats->MoveSpeed.Value();

    // Upgrades whichever character is selected, so the selection above has to come first.
    characters->UpgradeCharacter();
    stats->CalculateAttribute();
    EXPECT_EQ(stats->MoveSpeed.Value(), characters->BuildConfig(EIdChar::Char_14, 2)->value1);
    // The equality alone would also hold if levels one and two had the same value; this rules that
    // out.
    EXPECT_GT(stats->MoveSpeed.Value(), levelOne);
}

}  // namespace
