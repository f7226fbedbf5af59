/*
 * Checks the rules that catalogue types apply on top of their stored values: growth of days past
 * the wave table, fallback to the last rate table, interpolation of character values by level, and
 * the texts built for characters and items. The catalogues are filled by hand in small builder
 * functions rather than loaded, so the expected numbers follow from the values set here.
 */
#include <gtest/gtest.h>

#include "data/CharacterConfig.h"
#include "data/DataCost.h"
#include "data/DataRate.h"
#include "data/DataSkill.h"
#include "data/DataWave.h"
#include "data/Item.h"

namespace {

// Apart from the day number and the longer fifth days, the days are identical, so a difference
// seen past day 20 comes from growth. The table's cap of 55 lies above the daily 40, which leaves
// room for one raise of 10 before it bites.
DataWave TwentyDays() {
    DataWave waves;
    for (int32_t day = 1; day <= 20; ++day) {
        WaveConfig config;
        config.wave = day;
        config.waveTime = day % 5 == 0 ? 60 : 45;
        config.coinWin = 100;
        config.hpMul = 2.0f;
        config.dmgMul = 3.0f;
        config.heroPieceDrop = 1;
        config.maxEnemyPack = 40;
        waves.dicWaveConfig.emplace(day, config);
    }
    waves.maxEnemyPack = 55;
    waves.hpPow = 1.1f;
    waves.dmgPow = 1.2f;
    waves.coinPow = 1.5f;
    return waves;
}

TEST(DataWaveTest, AuthoredDaysAreReturnedAsWritten) {
    const DataWave waves = TwentyDays();
    // The argument counts from 0 while days count from 1, so 0 is day 1 and 19 is day 20.
    EXPECT_EQ(waves.GetWaveConfig(0).wave, 1);
    EXPECT_EQ(waves.GetWaveConfig(19).waveTime, 60);
    EXPECT_EQ(waves.GetWaveConfig(19).heroPieceDrop, 1);
}

TEST(DataWaveTest, DaysPastTheTableGrowFromTheLastOne) {
    const DataWave waves = TwentyDays();
    // Index 20 is the first day past the table, so each power applies once: coins 100 x 1.5 = 150,
    // hp 2 x 1.1 = 2.2, damage 3 x 1.2 = 3.6.
    const WaveConfig day21 = waves.GetWaveConfig(20);
    EXPECT_EQ(day21.wave, 21);
    EXPECT_EQ(day21.waveTime, 45);
    EXPECT_EQ(day21.heroPieceDrop, 2);
    EXPECT_EQ(day21.maxEnemyPack, 40);
    EXPECT_EQ(day21.coinWin, 150);
    EXPECT_FLOAT_EQ(day21.hpMul, 2.2f);
    EXPECT_FLOAT_EQ(day21.dmgMul, 3.6f);

    // Day 25 is a multiple of 5, so it gets the 60 s length, and its packs go from 40 to 50.
    const WaveConfig day25 = waves.GetWaveConfig(24);
    EXPECT_EQ(day25.waveTime, 60);
    EXPECT_EQ(day25.maxEnemyPack, 50);

    const WaveConfig day30 = waves.GetWaveConfig(29);
    EXPECT_EQ(day30.heroPieceDrop, 3);
    EXPECT_EQ(day30.maxEnemyPack, 55) << "capped by the table's maxEnemyPack";
    EXPECT_EQ(day30.coinWin, 5766) << "1.5^10 x 100, truncated";
}

TEST(DataWaveTest, TryGetConfigPreviewsTheInputDay) {
    DataWave waves = TwentyDays();
    // The input is an index from 0 as well, so 24 previews day 25.
    waves.waveInput = 24;
    waves.TryGetConfig();
    EXPECT_EQ(waves.testConfig.wave, 25);
}

TEST(DataRateTest, LevelsPastTheTableUseTheLastTable) {
    DataRate rates;
    // Each weight equals its level number, so the value returned tells which table answered.
    for (int32_t level = 1; level <= 3; ++level)
        rates.dicRateSkill[level].dicRate[EItemRarity::Common] = level;
    rates.dicRateItem[1].dicRate[EItemRarity::Rare] = 7.0f;
    EXPECT_FLOAT_EQ(rates.GetLevelSkillRate(2).dicRate.at(EItemRarity::Common), 2.0f);
    EXPECT_FLOAT_EQ(rates.GetLevelSkillRate(3).dicRate.at(EItemRarity::Common), 3.0f);
    EXPECT_FLOAT_EQ(rates.GetLevelSkillRate(40).dicRate.at(EItemRarity::Common), 3.0f);
    EXPECT_FLOAT_EQ(rates.GetLevelItemRate(9).dicRate.at(EItemRarity::Rare), 7.0f);
}

CharacterDataConfig Titan() {
    CharacterDataConfig titan;
    titan.charID = EIdChar::Char_15;
    titan.charName = "Titan";
    titan.startValue1 = 10.0f;
    titan.endValue1 = 28.0f;
    titan.startValue2 = -15.0f;
    titan.endValue2 = -6.0f;
    titan.visualText = "+{0:0.#}% Damage, -{1:0.#}% Speed";
    titan.startWeapon = "Spear";
    titan.maxLevelWeapon = "Hammer";
    return titan;
}

// From 10 to 28 over the nine steps between levels 1 and 10 is 2 per level, so level 2 gives 12.
// The second value climbs from -15 to -6, 1 per level, so level 4 gives -12.
TEST(CharacterConfigTest, ValuesAreInterpolatedByLevel) {
    const CharacterDataConfig titan = Titan();
    EXPECT_FLOAT_EQ(CharacterConfig(titan, 1).value1, 10.0f);
    EXPECT_FLOAT_EQ(CharacterConfig(titan, 2).value1, 12.0f);
    EXPECT_FLOAT_EQ(CharacterConfig(titan, 10).value1, 28.0f);
    EXPECT_FLOAT_EQ(CharacterConfig(titan, 4).value2, -12.0f);

    const CharacterConfig top(titan, 10);
    EXPECT_TRUE(top.MaxLevel());
    EXPECT_FALSE(CharacterConfig(titan, 9).MaxLevel());
    EXPECT_EQ(top.charName, "Titan");
    EXPECT_EQ(top.maxLevelWeapon, "Hammer");
    EXPECT_TRUE(top.unlockDesc.empty());
}

TEST(CharacterConfigTest, VisualTextShowsDrawbacksAsPositiveNumbers) {
    // The template already writes the minus sign, so the stored -15 must be shown as 15 or the
    // text would read "--15%".
    EXPECT_EQ(CharacterConfig(Titan(), 1).GetVisualText(), "+10% Damage, -15% Speed");
    EXPECT_EQ(CharacterConfig(Titan(), 2).GetVisualText(), "+12% Damage, -14% Speed");
}

TEST(CharacterConfigTest, UpgradeCostIsThatOfTheCurrentLevel) {
    DataCost cost;
    // Costs exist for levels 1 to 9 only, as level 10 has nothing to upgrade to and must yield 0.
    for (int32_t level = 1; level <= 9; ++level) cost.dicUpgradeCharacter[level] = level * 100;
    EXPECT_EQ(CharacterConfig(Titan(), 3).GetUpgradeCost(cost), 300);
    EXPECT_EQ(CharacterConfig(Titan(), 10).GetUpgradeCost(cost), 0);
}

DataSkill SkillNames() {
    DataSkill skills;
    skills.dicSkillConfig[EBaseAttribute::Damage].skillName = "Damage";
    skills.dicSkillConfig[EBaseAttribute::Armor].skillName = "Armor Plating";
    skills.dicSkillConfig[EBaseAttribute::Hp].skillName = "Max HP";
    // Evasion is left out on purpose of the lookups below: it has no entry at all, so its value is
    // 0 and its name comes from the enum.
    skills.dicSkillConfig[EBaseAttribute::Hp].dicSkillValue[EItemRarity::Rare] = 12.0f;
    return skills;
}

// The numeric fields hold different values, so a formatted text shows which field filled which
// placeholder.
ItemDataConfig Entry(EItemEffect effect, const char* type, const char* text, const char* desc) {
    ItemDataConfig entry;
    entry.ID = "Test";
    entry.effectType = effect;
    entry.valueType = type;
    entry.valueString = text;
    entry.valueEffect = 2.5f;
    entry.valueChance = 15.0f;
    entry.valueTime = 3.0f;
    entry.valueHit = 4;
    entry.itemDesc = desc;
    return entry;
}

TEST(ItemTest, DescriptionNamesStatsTheWayTheEffectReadsThem) {
    const DataSkill skills = SkillNames();
    struct Case {
        EItemEffect effect;
        const char* type;
        const char* text;
        const char* expected;
    };
    // Placeholders 0 to 5 are value type, effect, value string, chance, time and hit. The effect
    // decides which of the two texts is turned into a stat's display name: Attribute_Link names
    // both, Class_Attribute only the second, Special_Effect neither.
    const Case cases[] = {
        {EItemEffect::Attribute, "Armor", "Damage", "Armor Plating|2.5|Damage|15|3|4"},
        {EItemEffect::Attribute_Stack, "Armor", "", "Armor Plating|2.5||15|3|4"},
        {EItemEffect::Attribute_When_Kill, "Damage", "", "Damage|2.5||15|3|4"},
        {EItemEffect::Attribute_Link, "Hp", "Armor", "Max HP|2.5|Armor Plating|15|3|4"},
        {EItemEffect::Class_Attribute, "Blade", "Armor", "Blade|2.5|Armor Plating|15|3|4"},
        {EItemEffect::Special_Effect, "Armor", "Armor", "Armor|2.5|Armor|15|3|4"},
    };
    for (const Case& c : cases) {
        const Item item(Entry(c.effect, c.type, c.text, "{0}|{1}|{2}|{3}|{4}|{5}"), skills, 3, 120);
        EXPECT_EQ(item.itemDesc, c.expected) << EnumName(c.effect);
    }
}

TEST(ItemTest, RemembersWhenTheOfferWasMade) {
    const Item item(Entry(EItemEffect::Attribute, "Hp", "", "+{1} {0}"), SkillNames(), 3, 120);
    EXPECT_EQ(item.ID, "Test");
    EXPECT_EQ(item.roundObtain, 3);
    EXPECT_EQ(item.killObtain, 120);
    EXPECT_EQ(item.itemDesc, "+2.5 Max HP");
}

TEST(DataSkillTest, LooksUpValuesAndNames) {
    const DataSkill skills = SkillNames();
    EXPECT_FLOAT_EQ(skills.GetSkillValue(EBaseAttribute::Hp, EItemRarity::Rare), 12.0f);
    EXPECT_FLOAT_EQ(skills.GetSkillValue(EBaseAttribute::Evasion, EItemRarity::Rare), 0.0f);
    EXPECT_EQ(skills.GetSkillName(EBaseAttribute::Armor), "Armor Plating");
    EXPECT_EQ(skills.GetSkillName(EBaseAttribute::Evasion), "Evasion") << "falls back to the stat's own name";
}

}  // namespace
