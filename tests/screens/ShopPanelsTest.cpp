/*
 * Checks the values the shop shows rather than the shop screen itself: the star levels an offer
 * may have with their weights, the text and colour of a stat row, and the texts of the weapon
 * information. The star test calls ShopOffer::StarWeights with plain numbers and needs no game.
 * The other two use a fixture with a started run. The stat row test writes totals into the run's
 * StatsController and reads them back through StatsComponent::Compute, while the weapon texts are
 * built from a bare WeaponConfig.
 */
#include "EndDayWorld.h"

#include <vector>

#include "screens/PopupInfoItem.h"
#include "screens/StatsComponent.h"

// One call of StarWeights and the star levels it must return, in order. The weights are not listed
// because the test derives them.
struct StarCase {
    EItemRarity rarity;
    int day;
    int dayStep;
    int maxStars;
    std::vector<int> stars;
};

class StarWeightsTest : public ::testing::TestWithParam<StarCase> {};

// The first entry weighs 1 and each later one a third of the entry before it, so stars {0, 1, 2}
// must weigh 1, 1/3 and 1/9.
TEST_P(StarWeightsTest, StarsComeWithTheDaysEachThreeTimesRarer) {
    const StarCase c = GetParam();
    const auto weights = ShopOffer::StarWeights(c.day, c.rarity, c.dayStep, c.maxStars);
    ASSERT_EQ(weights.size(), c.stars.size());
    float expected = 1.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        EXPECT_EQ(weights[i].first, c.stars[i]);
        EXPECT_FLOAT_EQ(weights[i].second, expected);
        expected /= 3.0f;
    }
}

// In the Common cases the top star is (day - 1) / dayStep in whole numbers, capped at maxStars:
// day 9 with step 4 gives 2, day 5 with step 5 gives 0. Legend starts later, with its first star
// at day 21.
INSTANTIATE_TEST_SUITE_P(
    Days, StarWeightsTest,
    ::testing::Values(StarCase{EItemRarity::Common, 4, 4, 4, {0}}, StarCase{EItemRarity::Common, 5, 4, 4, {0, 1}},
                      StarCase{EItemRarity::Common, 9, 4, 4, {0, 1, 2}},
                      StarCase{EItemRarity::Legend, 20, 4, 4, {0}}, StarCase{EItemRarity::Legend, 21, 4, 4, {0, 1}},
                      StarCase{EItemRarity::Rare, 200, 4, 4, {0, 1, 2, 3, 4}},
                      StarCase{EItemRarity::Common, 5, 5, 5, {0}},
                      StarCase{EItemRarity::Common, 200, 5, 5, {0, 1, 2, 3, 4, 5}}));

class ShopPanelsTest : public EndDayWorld {
protected:
    ShopPanelsTest() { world.StartRun(); }
};

TEST_F(ShopPanelsTest, StatRowsCompareTheTotalWithTheBase) {
    world.player().baseMaxHp = 100.0f;
    StatsController& stats = world.stats();
    struct Case {
        EBaseAttribute stat;
        bool percent;
        float total;
        std::string text;
        Color color;
    };
    // Fractions are cut, not rounded: 90.5 reads "90" and 12.7 reads "+12%". The colour follows
    // the comparison with the base, here 100 for Hp and 0 for Damage.
    const std::vector<Case> cases = {
        {EBaseAttribute::Hp, false, 100.0f, "100", StatsComponent::EQUAL},
        {EBaseAttribute::Hp, false, 120.0f, "120", StatsComponent::HIGHER},
        {EBaseAttribute::Hp, false, 90.5f, "90", StatsComponent::LOWER},
        {EBaseAttribute::Damage, true, -5.0f, "-5%", StatsComponent::LOWER},
        {EBaseAttribute::Damage, true, 12.7f, "+12%", StatsComponent::HIGHER},
        {EBaseAttribute::Armor, false, 0.0f, "0", StatsComponent::EQUAL},
        {EBaseAttribute::AttackRange, false, 25.0f, "125", StatsComponent::HIGHER},
    };
    // The range row adds the bonus to the weaponless range: 1 * 100 + 25 reads "125".
    world.player().baseRange = 1.0f;
    world.player().rangeRatio = 100.0f;
    for (const Case& c : cases) {
        // Recalculating comes first, so that the value written for the case is the one Compute
        // reads.
        stats.CalculateAttribute();
        stats.MaxHP.SetValueCount(0.0f);
        if (c.stat == EBaseAttribute::Hp) stats.MaxHP.SetValueCount(c.total);
        if (c.stat == EBaseAttribute::Damage) stats.Damage.SetValueCount(c.total);
        if (c.stat == EBaseAttribute::AttackRange) stats.AttackRange.SetValueCount(c.total);
        const StatsComponent::Shown shown = StatsComponent::Compute(static_cast<int>(c.stat), c.percent);
        EXPECT_EQ(shown.text, c.text) << EnumName(c.stat) << " " << c.total;
        EXPECT_EQ(shown.color, c.color) << EnumName(c.stat) << " " << c.total;
    }
    // A number that belongs to no attribute still yields a row, reading "0".
    EXPECT_EQ(StatsComponent::Compute(42, false).text, "0");
}

// With the pierce count left at its default, a melee weapon reads "All" but a ranged one "0". A
// count that is set is shown as it is.
TEST_F(ShopPanelsTest, WeaponInformationTexts) {
    WeaponConfig melee;
    melee.weaponType = EWeaponType::Mele;
    melee.range = 100.0f;
    melee.class1 = EWeaponClass::Blade;
    EXPECT_EQ(PopupInfoItem::PiercingText(melee), "All");
    EXPECT_EQ(PopupInfoItem::WeaponClassText(melee), "Blade");
    EXPECT_EQ(PopupInfoItem::RangeText(melee), "100 (Mele)");
    melee.piecrcing = 2;
    EXPECT_EQ(PopupInfoItem::PiercingText(melee), "2");
    WeaponConfig ranged;
    ranged.weaponType = EWeaponType::Range;
    ranged.range = 450.5f;
    ranged.class1 = EWeaponClass::Gun;
    ranged.class2 = EWeaponClass::Explose;
    EXPECT_EQ(PopupInfoItem::PiercingText(ranged), "0");
    EXPECT_EQ(PopupInfoItem::WeaponClassText(ranged), "Gun, Explose");
    EXPECT_EQ(PopupInfoItem::RangeText(ranged), "450.5 (Range)");
    EXPECT_EQ(PopupInfoItem::ShortDecimal(1.6f), "1.6");
}
