/*
 * Checks what owned items do to the attributes of a run. The usual pattern is to note a value
 * after StartRun, give the player items through Own or the items controller, have the attributes
 * recalculated and compare with the noted value. Separate tests cover items that scale with
 * another stat, with days owned or with kills; a parameterized test covers items with one special
 * effect. The last two look at state outside the plain attributes: the shell dropped by dying
 * enemies and the test weapon switch.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "stats/RunFixture.h"

namespace {

using ItemEffectsTest = RunFixture;

TEST_F(ItemEffectsTest, LinkedItemsSeeEarlierKindsButNotClassBonuses) {
    StartRun();
    // Later checks are relative to this value, so they do not depend on the character's base
    // damage.
    const float damage = stats->Damage.Value();
    Own("Thorn_Armor");
    Own("Leather_Vest");
    Own("Weight_Belt");
    items->AddWeapon("Spear");
    skills->AddSkill(LevelUpSkill(EBaseAttribute::Armor, EItemRarity::Common, 1.0f), true);
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Armor.Value(), 6.0f) << "vest 2.5 + skill 1 + the Heavy class bonus 2.5 of the spear";
    // The link sees 2.5 + 1 = 3.5 armor, which starts one step of 5. If the class bonus were
    // counted too, 6 armor would start a second step and give +2, so the numbers tell the two
    // orders apart.
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 1.0f)
        << "one started step of 5 armor, counted before classes";
}

TEST_F(ItemEffectsTest, LinkStepsRoundUpPerStartedAmount) {
    StartRun();
    const float damage = stats->Damage.Value();
    Own("Thorn_Armor");
    // Six skills of 1 armor each go just past one full step: 6 / 5 rounds up to 2, where rounding
    // down would give 1.
    for (int i = 0; i < 6; ++i)
        skills->AddSkill(LevelUpSkill(EBaseAttribute::Armor, EItemRarity::Common, 1.0f), true);
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 2.0f) << "6 armor is two started steps of 5";
}

TEST_F(ItemEffectsTest, StackingItemsGrowOnePerDayOwned) {
    StartRun();
    EndDay();
    // Bought after the day has ended, so the step into day 2 must not count as a day owned. The
    // two following days then add 1.5 each.
    Own("Training_Dummy");
    const float damage = stats->Damage.Value();
    NextDay();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage) << "bought at the end of day 1, counted from then";
    EndDay();
    NextDay();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 1.5f);
    EndDay();
    NextDay();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 3.0f);
}

TEST_F(ItemEffectsTest, KillItemsStepEveryFiftyKillsSinceTheOffer) {
    StartRun();
    const float damage = stats->Damage.Value();
    // The kills are set before the belt is made, because its count starts from there. The first
    // step is due at 120 + 50 = 170.
    Record().currentKill = 120;
    auto belt = MakeItem("Trophy_Belt");
    // A fixed effect keeps the test independent of the shipped value.
    belt->valueEffect = 2.0f;
    items->AddItem(belt);
    // 169 is already past 150, so a belt that counted multiples of 50 from zero would wrongly give
    // its bonus here.
    Record().currentKill = 169;
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage);
    Record().currentKill = 170;
    // The kill count is written straight into the record, so the test asks for the recalculation
    // itself.
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 2.0f);
}

TEST_F(ItemEffectsTest, ClassItemsRaiseTheClassBonusTable) {
    StartRun();
    Own("Quiver", 2);
    stats->CalculateAttribute();
    // Two Quivers raise the Bow entry of the table to 16. That table applies only to classes of
    // owned weapons, which is why the attribute itself stays at 0.
    EXPECT_FLOAT_EQ(stats->dicClassAttribute.at(EWeaponClass::Bow).GetValue(EBaseAttribute::AttackRange),
                    16.0f);
    EXPECT_FLOAT_EQ(stats->AttackRange.Value(), 0.0f) << "no Bow weapon owned";
}

// The kind says how two copies add up. Amount adds valueEffect per copy, so a value of 8 would
// give 16; Count adds 1 per copy and gives 2; Switch is on or off and stays at 1.
struct SpecialCase {
    const char* id;
    enum Kind { Amount, Count, Switch } kind;
    std::function<float(const StatsController&)> read;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of SpecialCase.
// Failures then show the item id instead of the raw bytes of the struct.
void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.id;
}

class SpecialItemTest : public RunFixture, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialItemTest, EachCopyAppliesItsEffect) {
    const SpecialCase& c = GetParam();
    StartRun();
    // The stat must start at 0, since the final check compares its full value and not a
    // difference.
    EXPECT_EQ(c.read(*stats), 0.0f);
    Own(c.id, 2);
    stats->CalculateAttribute();
    // Taken from the shipped catalogue, so rebalancing an item does not break the test.
    const float perCopy = Shipped().data.dataItem.Find(c.id)->valueEffect;
    const float expected =
        c.kind == SpecialCase::Amount ? 2.0f * perCopy : (c.kind == SpecialCase::Count ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(c.read(*stats), expected);
}

// The readers turn flags and integers into floats so that one signature fits them all. The last
// argument names a test after its item id, so ids have to be unique here and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, SpecialItemTest,
    ::testing::Values(
        SpecialCase{"Alien_Tongue", SpecialCase::Amount,
                    [](const StatsController& s) { return s.pickupRange.Value(); }},
        SpecialCase{"Fire_Soul", SpecialCase::Amount,
                    [](const StatsController& s) { return s.BurningDamage.Value(); }},
        SpecialCase{"Gun_Powder", SpecialCase::Amount,
                    [](const StatsController& s) { return s.ExploseRadius.Value(); }},
        SpecialCase{"Coupon", SpecialCase::Amount,
                    [](const StatsController& s) { return s.ItemDiscount.Value(); }},
        SpecialCase{"Canning_Factory", SpecialCase::Amount,
                    [](const StatsController& s) { return s.FoodIncrease.Value(); }},
        SpecialCase{"Can_Opener", SpecialCase::Switch,
                    [](const StatsController& s) { return s.OneHitFood.Value() ? 1.0f : 0.0f; }},
        SpecialCase{"Fire_Lizzard", SpecialCase::Amount,
                    [](const StatsController& s) { return s.BurningHit.Value(); }},
        SpecialCase{"Piggy_Bank", SpecialCase::Amount,
                    [](const StatsController& s) { return s.CoinBank.Value(); }},
        SpecialCase{"Ice_Lizzard", SpecialCase::Amount,
                    [](const StatsController& s) { return s.SlowHit.Value(); }},
        SpecialCase{"Dictionary", SpecialCase::Amount,
                    [](const StatsController& s) { return s.ExpIncrease.Value(); }},
        SpecialCase{"Dice", SpecialCase::Count,
                    [](const StatsController& s) { return static_cast<float>(s.FreeReroll.Value()); }},
        SpecialCase{"Unstable_Blood", SpecialCase::Count,
                    [](const StatsController& s) { return static_cast<float>(s.SelfExplose.Value()); }},
        SpecialCase{"Frost_Soul", SpecialCase::Amount,
                    [](const StatsController& s) { return s.FrostAura.Value(); }},
        SpecialCase{"Arrow", SpecialCase::Count,
                    [](const StatsController& s) { return static_cast<float>(s.ExtraArrow.Value()); }},
        SpecialCase{"Explosive_Shells", SpecialCase::Count,
                    [](const StatsController& s) { return static_cast<float>(s.DeathExplose.Value()); }},
        SpecialCase{"Death_Scythe", SpecialCase::Amount,
                    [](const StatsController& s) { return s.InstanceKill.Value(); }},
        SpecialCase{"Diamon_Skin", SpecialCase::Amount,
                    [](const StatsController& s) { return s.DamageWhenTakeHit.Value(); }},
        SpecialCase{"Berserker_Spirit", SpecialCase::Amount,
                    [](const StatsController& s) { return s.DamageWhenLowHp.Value(); }},
        SpecialCase{"Tortoise_Shell", SpecialCase::Switch,
                    [](const StatsController& s) { return s.DoubleRegenLowHp.Value() ? 1.0f : 0.0f; }},
        SpecialCase{"Magazine", SpecialCase::Switch,
                    [](const StatsController& s) { return s.GunReload.Value() ? 1.0f : 0.0f; }}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.id); });

TEST_F(ItemEffectsTest, ExplosiveShellsArmDyingEnemies) {
    StartRun();
    // Without the item there is no shell, and the chance and radius getters must still answer with
    // 0.
    EXPECT_EQ(items->DeadShell, nullptr);
    EXPECT_EQ(items->DeadShellChance(), 0.0f);
    EXPECT_EQ(items->DeadShellRadius(), 0.0f);
    Own("Explosive_Shells", 2);
    Own("Gun_Powder");
    stats->CalculateAttribute();
    ASSERT_NE(items->DeadShell, nullptr);
    EXPECT_FLOAT_EQ(items->DeadShellChance(), 30.0f) << "15 per copy";
    EXPECT_FLOAT_EQ(items->DeadShellDamage(), 25.0f);
    // 250 / 100 gives a base radius of 2.5, and the single Gun_Powder raises it by a fifth to 3.0.
    EXPECT_FLOAT_EQ(items->DeadShellRadius(), 250.0f / 100.0f * 1.2f);
    // One sale per copy. The shell must be gone after the last one without the test asking for a
    // recalculation.
    items->SellItem("Explosive_Shells");
    items->SellItem("Explosive_Shells");
    EXPECT_EQ(items->DeadShell, nullptr);
}

TEST_F(ItemEffectsTest, TestWeaponSwitchReplacesTheOwnedWeapons) {
    StartRun();
    player->testWeapon = true;
    player->lstTestWeapon = {"Pistol", "Spear"};
    // The switch takes effect during the recalculation, which replaces the Wooden_Sword of the run
    // with the two listed weapons.
    stats->CalculateAttribute();
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Pistol*0", "Spear*0"}));
}

}  // namespace
