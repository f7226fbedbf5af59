/*
 * Follows weapon upgrades from their text form to the final weapon numbers. The parser turns a run
 * of {Name:amount} groups into a list of steps, and a weapon data record keeps one such list per
 * star. Building a weapon with a star count applies those lists on top of the base values.
 */
#include <gtest/gtest.h>

#include "data/WeaponConfig.h"
#include "data/WeaponUpgradeString.h"

namespace {

TEST(WeaponUpgradeStringTest, ParsesPairsInOrder) {
    std::vector<WeaponUpgradeStep> steps;
    std::string error;
    // The decimal mark may be a comma or a point: 0,5 here is read as 0.5. Order is kept, and a
    // whole-number upgrade such as piercing is read from intAmount.
    ASSERT_TRUE(WeaponUpgradeString::Parse("{Add_Damage:5}{Add_Range:0,5}{Add_Piercing:2}", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].upgrade, EWeaponUpgrade::Add_Damage);
    EXPECT_FLOAT_EQ(steps[0].amount, 5.0f);
    EXPECT_EQ(steps[1].upgrade, EWeaponUpgrade::Add_Range);
    EXPECT_FLOAT_EQ(steps[1].amount, 0.5f);
    EXPECT_EQ(steps[2].upgrade, EWeaponUpgrade::Add_Piercing);
    EXPECT_EQ(steps[2].intAmount, 2);

    // The list still holds three steps here, so an empty result shows that Parse replaces its
    // contents instead of adding to them.
    ASSERT_TRUE(WeaponUpgradeString::Parse("", steps, error));
    EXPECT_TRUE(steps.empty());
}

TEST(WeaponUpgradeStringTest, RejectsWhatWouldSilentlyBeLost) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Offsets count characters from 0: {Add_Damage:5} takes up 0 to 13, so the stray x is at 14.
    // Amounts must be finite, and upgrades that count things accept whole numbers only, which is
    // why 1.5 fails for bullets though it would do for damage.
    const Case cases[] = {
        {"Add_Damage:5", "expected '{' at offset 0"},
        {"{Add_Damage:5", "unclosed '{' at offset 0"},
        {"{Add_Damage:5}x", "expected '{' at offset 14"},
        {"{Add_Damage}", "\"{Add_Damage}\" is not a Name:amount pair"},
        {"{Add_Damage:1:2}", "\"{Add_Damage:1:2}\" is not a Name:amount pair"},
        {"{Add_Crit:5}", "unknown upgrade \"Add_Crit\""},
        {"{Add_Damage:}", "bad amount \"\" for Add_Damage (a number)"},
        {"{Add_Damage:five}", "bad amount \"five\" for Add_Damage (a number)"},
        {"{Add_Damage:inf}", "bad amount \"inf\" for Add_Damage (a number)"},
        {"{Add_Bullet_Numb:1.5}", "bad amount \"1.5\" for Add_Bullet_Numb (a whole number)"},
    };
    // A fresh error string per case keeps one case's message from passing for another's.
    for (const Case& c : cases) {
        std::vector<WeaponUpgradeStep> steps;
        std::string error;
        EXPECT_FALSE(WeaponUpgradeString::Parse(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Base values with five upgrade lists, index 0 being the first star. Each list touches different
// values, so a test can tell from the numbers which stars were applied.
WeaponDataConfig Sword() {
    WeaponDataConfig sword;
    sword.ID = "Sword";
    sword.damage = 10.0f;
    sword.attackSpeed = 1.0f;
    sword.range = 100.0f;
    const char* upgrades[] = {"{Add_Damage:2}", "{Add_AttackSpeed:0.5}", "{Add_Range:10}{Add_Effect_Hit:1}",
                              "{Add_Bullet_Numb:1}{Add_Special_Int:3}",
                              "{Add_Special_Float:1,5}{Add_Piercing:4}"};
    for (size_t star = 0; star < 5; ++star) {
        std::string error;
        EXPECT_TRUE(WeaponUpgradeString::Parse(upgrades[star], sword.starUpgrades[star], error)) << error;
    }
    return sword;
}

TEST(WeaponConfigTest, StarsApplyTheirUpgradesCumulatively) {
    const WeaponDataConfig sword = Sword();

    const WeaponConfig plain(sword, 0);
    EXPECT_EQ(plain.ID, "Sword");
    EXPECT_EQ(plain.stars, 0);
    EXPECT_FLOAT_EQ(plain.damage, 10.0f);

    const WeaponConfig two(sword, 2);
    // Two stars apply lists 0 and 1: damage 10 + 2 and attack speed 1 + 0.5. Range belongs to the
    // third star and stays at 100.
    EXPECT_FLOAT_EQ(two.damage, 12.0f);
    EXPECT_FLOAT_EQ(two.attackSpeed, 1.5f);
    EXPECT_FLOAT_EQ(two.range, 100.0f);

    const WeaponConfig five(sword, 5);
    EXPECT_EQ(five.stars, 5);
    EXPECT_FLOAT_EQ(five.range, 110.0f);
    EXPECT_EQ(five.effectHit, 1);
    EXPECT_EQ(five.bulletNumb, 1);
    EXPECT_EQ(five.specialValueInt, 3);
    EXPECT_FLOAT_EQ(five.specialValueFloat, 1.5f);
    EXPECT_EQ(five.piecrcing, 4);
}

// Star counts outside the range are clamped, not refused: 9 acts as 5, and -1 acts as 0 and leaves
// the base damage.
TEST(WeaponConfigTest, StarsAreKeptWithinZeroToFive) {
    const WeaponDataConfig sword = Sword();
    EXPECT_EQ(WeaponConfig(sword, 9).stars, 5);
    EXPECT_EQ(WeaponConfig(sword, -1).stars, 0);
    EXPECT_FLOAT_EQ(WeaponConfig(sword, -1).damage, 10.0f);
}

}  // namespace
