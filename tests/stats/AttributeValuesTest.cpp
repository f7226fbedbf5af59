/*
 * Checks the arithmetic of the stat values, from single attributes up to a set of bonuses added to
 * a run's stats. A base attribute multiplies its count by a global and a local percentage, and the
 * plain kinds just store one value. The bonus set holds one number for each base stat and adds
 * them to the stats controller in one call, which is why that last test needs the full run
 * fixture.
 */
#include <gtest/gtest.h>

#include "stats/ClassAttribute.h"
#include "stats/RunFixture.h"
#include "stats/UnitBaseAttribute.h"
#include "stats/UnitConditionAttrubute.h"
#include "stats/UnitIntAttribue.h"
#include "stats/UnitSubAttribute.h"

namespace {

TEST(UnitBaseAttributeTest, NewValueIsZeroWithAWholePercent) {
    UnitBaseAttribute attribute;
    EXPECT_EQ(attribute.Value(), 0.0f);
    // The percentage is a factor that starts at 1, so a count set alone passes through unchanged.
    EXPECT_EQ(attribute.ValuePercent(), 1.0f);
}

TEST(UnitBaseAttributeTest, PercentagesScaleTheCount) {
    UnitBaseAttribute attribute;
    attribute.SetValueCount(10.0f);
    attribute.SetValuePercentGlobal(50.0f);
    attribute.SetValuePercentLocal(10.0f);
    attribute.AddValuePercentLocal(10.0f);
    // Global 50 gives 1.5. Local 10 set plus 10 added gives 1.2. The two factors multiply to 1.8,
    // so a count of 10 becomes 18; adding all the percentages up would give 1.7.
    EXPECT_FLOAT_EQ(attribute.ValuePercent(), 1.8f);
    EXPECT_FLOAT_EQ(attribute.Value(), 18.0f);
    // The part that was set and the part that was added are kept and read separately, so neither
    // getter returns the sum of 20.
    EXPECT_EQ(attribute.ValuePercentLocalBase(), 10.0f);
    EXPECT_EQ(attribute.ValuePercentLocal(), 10.0f);
}

TEST(UnitBaseAttributeTest, SettingTheLocalPercentReplacesOnlyItsBase) {
    UnitBaseAttribute attribute;
    attribute.SetValueCount(10.0f);
    attribute.AddValuePercentLocal(20.0f);
    attribute.SetValuePercentLocal(30.0f);
    // Setting again replaces 30 by 10 but leaves the 20 that was added, so the local factor is
    // 1.3. The two global additions do build up, to 50.
    attribute.SetValuePercentLocal(10.0f);
    attribute.AddValuePercentGlobal(25.0f);
    attribute.AddValuePercentGlobal(25.0f);
    EXPECT_FLOAT_EQ(attribute.Value(), 10.0f * 1.5f * 1.3f);
}

TEST(UnitBaseAttributeTest, NegativeAmountsGoBelowZero) {
    UnitBaseAttribute attribute;
    attribute.AddValueCount(4.0f);
    attribute.AddValueCount(-10.0f);
    // 4 minus 10 stays at -6; the value is not held at zero.
    EXPECT_FLOAT_EQ(attribute.Value(), -6.0f);
}

TEST(PlainAttributeTest, AddAndSetActOnTheOneValue) {
    UnitSubAttribute sub;
    sub.AddValue(1.5f);
    sub.AddValue(-0.5f);
    EXPECT_FLOAT_EQ(sub.Value(), 1.0f);
    sub.Setvalue(7.0f);
    EXPECT_FLOAT_EQ(sub.Value(), 7.0f);

    UnitIntAttribue whole;
    whole.AddValue(2);
    whole.AddValue(3);
    EXPECT_EQ(whole.Value(), 5);
    whole.SetValue(-1);
    EXPECT_EQ(whole.Value(), -1);

    UnitConditionAttrubute condition;
    EXPECT_FALSE(condition.Value());
    condition.SetValue(true);
    EXPECT_TRUE(condition.Value());
}

TEST(ClassAttributeTest, HoldsEveryBaseStatAndIgnoresOthers) {
    ClassAttribute bonus;
    EXPECT_EQ(bonus.dicAttribute.size(), 10u);
    bonus.AddValue(EBaseAttribute::Armor, 2.0f);
    // The base stats are numbered 0 to 9, so 10 is the first value outside them. Adding to it is
    // ignored.
    bonus.AddValue(static_cast<EBaseAttribute>(10), 5.0f);
    EXPECT_EQ(bonus.GetValue(EBaseAttribute::Armor), 2.0f);
    EXPECT_EQ(bonus.GetValue(static_cast<EBaseAttribute>(10)), 0.0f);
    // Neither the write nor the read of the unknown stat has created an entry, as indexing a map
    // directly would.
    EXPECT_EQ(bonus.dicAttribute.size(), 10u);
}

using ClassAttributeAddAllTest = RunFixture;

TEST_F(ClassAttributeAddAllTest, AddsEachEntryToItsBaseStat) {
    ClassAttribute bonus;
    // Each stat gets its own number, its position plus one, so two stats swapped in the transfer
    // would both show a wrong value.
    for (EBaseAttribute attribute : EnumValues<EBaseAttribute>())
        bonus.AddValue(attribute, static_cast<float>(attribute) + 1.0f);
    // Already present before the bonus arrives. Armor has position 8 and so gets 9, and the
    // expected 9.5 shows that the bonus is added and does not overwrite.
    stats->AddAttribute(EBaseAttribute::Armor, 0.5f);
    bonus.AddAll();
    // The value is 1 and not 101: the player's base health is not part of this attribute.
    EXPECT_FLOAT_EQ(stats->MaxHP.Value(), 1.0f);
    EXPECT_FLOAT_EQ(stats->HpRegen.Value(), 2.0f);
    EXPECT_FLOAT_EQ(stats->LifeLeech.Value(), 3.0f);
    EXPECT_FLOAT_EQ(stats->Damage.Value(), 4.0f);
    EXPECT_FLOAT_EQ(stats->AttackSpeed.Value(), 5.0f);
    EXPECT_FLOAT_EQ(stats->CritChance.Value(), 6.0f);
    EXPECT_FLOAT_EQ(stats->MoveSpeed.Value(), 7.0f);
    EXPECT_FLOAT_EQ(stats->Evasion.Value(), 8.0f);
    EXPECT_FLOAT_EQ(stats->Armor.Value(), 9.5f);
    EXPECT_FLOAT_EQ(stats->AttackRange.Value(), 10.0f);
    EXPECT_FLOAT_EQ(stats->pickupRange.Value(), 0.0f) << "pickup range is not one of the ten base stats";
}

}  // namespace
