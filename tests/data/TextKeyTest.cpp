/*
 * Covers the path from a data name to the text a player reads. Enum members are turned into keys,
 * the keys are looked up in a language file, and record texts have their placeholders filled from
 * that file. The label test ties the enums to the shipped English file, so a new member of a
 * checked enum needs a text there too.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CharacterConfig.h"
#include "data/DataSkill.h"
#include "data/EItemRarity.h"
#include "data/EWeaponClass.h"
#include "data/EWeaponType.h"
#include "data/Item.h"
#include "data/TextKey.h"
#include "platform/Localization.h"

namespace {

TEST(TextKeyTest, MembersAreKeyedByPrefixAndLowerSnakeName) {
    struct Case {
        const char* prefix;
        const char* member;
        const char* key;
    };
    // A capital after a small letter starts a new word, so HpRegen gives hp_regen. An underscore
    // already present is not doubled, and a run of capitals stays one word: HP gives hp, not h_p.
    // Spelling is carried over as it stands, so the text file must match it.
    const Case cases[] = {
        {"rarity", "Common", "rarity_common"},
        {"stat", "HpRegen", "stat_hp_regen"},
        {"item", "Energy_Drink", "item_energy_drink"},
        {"weapon_class", "Assasin", "weapon_class_assasin"},
        {"stat", "HP", "stat_hp"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextKey::OfMember(c.prefix, c.member), c.key) << c.member;
}

// The enum type appears in no parameter, so callers have to name it. Missing labels are reported
// one by one, since the loop goes on after a failure.
template <typename E>
void ExpectEveryMemberLabelled(const Localization& texts, std::string_view prefix) {
    for (E value : EnumValues<E>()) {
        const std::string key = TextKey::OfMember(prefix, value);
        EXPECT_TRUE(texts.Has(key)) << key;
    }
}

TEST(TextKeyTest, EveryShownMemberLabelIsInTheEnglishFile) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadFile(std::string(MORVANE_SOURCE_ASSETS) + "/" + Localization::DEFAULT_FILE, error))
        << error;
    ExpectEveryMemberLabelled<EItemRarity>(texts, "rarity");
    ExpectEveryMemberLabelled<EWeaponClass>(texts, "weapon_class");
    ExpectEveryMemberLabelled<EWeaponType>(texts, "weapon_type");
}

// The composed texts of a record are made from the language file's texts, not from its keys.
TEST(TextKeyTest, ComposedRecordTextsFillTheTextsTheirKeysName) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"item_tonic_desc": "+{1} {0}, at once", "skill_hp_name": "Vigour",
                                  "char_9_visual": "{0}% more of it"})",
                               "texts.json", error))
        << error;
    DataSkill skills;
    // The record says Hp, this entry maps that to a key, and the language file maps the key to
    // Vigour. It must be set before the Item is built, because the finished description is read
    // straight from the item.
    skills.dicSkillConfig[EBaseAttribute::Hp].skillName = "skill_hp_name";
    ItemDataConfig entry;
    entry.effectType = EItemEffect::Attribute;
    entry.valueType = "Hp";
    entry.valueEffect = 3.0f;
    entry.itemDesc = "item_tonic_desc";
    // {0} takes the attribute's name and {1} the amount, so the text decides their order. The
    // amount 3.0 is written as 3.
    EXPECT_EQ(Item(entry, skills, 1, 0).itemDesc, "+3 Vigour, at once");

    CharacterDataConfig character;
    character.visualText = "char_9_visual";
    character.startValue1 = 4.0f;
    EXPECT_EQ(CharacterConfig(character, 1).GetVisualText(), "4% more of it");
}

}  // namespace
