/*
 * Checks the enum helpers that turn values into names and back, count them, and tell valid numbers
 * from invalid ones.
 */
#include <gtest/gtest.h>

#include "data/EBaseAttribute.h"
#include "data/EIdChar.h"
#include "data/EItemRarity.h"

namespace {

TEST(EnumInfoTest, NamesAndValuesRoundTrip) {
    EXPECT_EQ(EnumName(EBaseAttribute::AttackRange), "AttackRange");
    EXPECT_EQ(static_cast<int32_t>(EBaseAttribute::AttackRange), 9);
    EXPECT_EQ(EnumName(EIdChar::Char_23), "Char_23");
    // Characters count from 0, so Char_23 is 22, whereas rarities start at 1 and Legend is 5.
    EXPECT_EQ(static_cast<int32_t>(EIdChar::Char_23), 22);

    EItemRarity rarity{};
    ASSERT_TRUE(TryParseEnum("Legend", rarity));
    EXPECT_EQ(static_cast<int32_t>(rarity), 5);
    EXPECT_FALSE(TryParseEnum("legend", rarity)) << "names are case-sensitive";
}

TEST(EnumInfoTest, RarityHasNoZero) {
    EXPECT_FALSE(IsEnumValue<EItemRarity>(0));
    EXPECT_TRUE(IsEnumValue<EItemRarity>(1));
    EXPECT_FALSE(IsEnumValue<EItemRarity>(6));
    // A cast can make a value that no enumerator has; its name is empty.
    EXPECT_EQ(EnumName(static_cast<EItemRarity>(0)), "");
    EXPECT_EQ(EnumValues<EItemRarity>().front(), EItemRarity::Common);
    EXPECT_EQ(EnumCount<EItemRarity>(), 5);
}

}  // namespace
