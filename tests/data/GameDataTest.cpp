/*
 * Loads the shipped data catalogues and checks that they satisfy the game's content rules, then
 * breaks copies of them one way at a time and checks the exact error reported. The shipped texts
 * and data are loaded once, on first use, and shared read-only by the content tests. A broken case
 * takes its own DataCopy, edits it, reads that copy's texts and then loads the folder, which has
 * to fail and leave the output object as it was.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "data/GameData.h"
#include "data/SpecialEffectItems.h"
#include "platform/Localization.h"
#include "support/DataCopy.h"

namespace fs = std::filesystem;

namespace {

// The macro has to expand to something that can start a std::string, as the folder name is
// appended to it.
const std::string SHIPPED_DATA = std::string(MORVANE_SOURCE_ASSETS) + "/data";

// The path is relative to a data folder, since the language file lies beside it and not in it.
// Broken cases pass the same path to DataCopy to edit the copy's texts.
const std::string EN_FILE = std::string("../").append(Localization::DEFAULT_FILE);

// The texts of `dataDir`'s asset folder, which its catalogues' text keys are checked against.
void LoadTexts(const std::string& dataDir, Localization& texts) {
    std::string error;
    // A failed read marks the running test as failed but does not stop it, so the caller goes on
    // with whatever texts holds.
    EXPECT_TRUE(texts.LoadFile(fs::path(dataDir) / EN_FILE, error)) << error;
}

// Loading in the constructor lets the object be filled where it lives, so the static in English()
// needs no copy or move of a Localization.
struct EnglishTexts {
    EnglishTexts() { LoadTexts(SHIPPED_DATA, texts); }
    Localization texts;
};

const Localization& English() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every test. A text file that fails to load is reported by the test that happens to
    // call first.
    static const EnglishTexts english;
    return english.texts;
}

const GameData& Shipped() {
    // Same pattern as English(), with a lambda as the initialiser. The lambda returns a value, so
    // it can only use EXPECT: gtest's ASSERT macros return without one and would not compile here.
    // After a failed load the later tests go on with the object as Load left it.
    static const GameData data = [] {
        GameData loaded;
        std::string error;
        EXPECT_TRUE(GameData::Load(SHIPPED_DATA, English(), loaded, error)) << error;
        return loaded;
    }();
    return data;
}

TEST(GameDataTest, ShippedDataLoadsAndSummarises) {
    GameData data;
    std::string error;
    ASSERT_TRUE(GameData::Load(SHIPPED_DATA, English(), data, error)) << error;
    EXPECT_TRUE(error.empty());
    // Catalogue sizes grow with the content; the fixed counts are those the game's rules require.
    const std::regex expected(
        "data ok: 23 characters, [0-9]+ weapons, [0-9]+ items, 10 skills, [0-9]+ item rate days, "
        "[0-9]+ skill rate levels, 9 character upgrade costs, [0-9]+ wave days, [0-9]+ enemies, [0-9]+ bosses, "
        "17 enemy skills, 20 day spawn tables, [0-9]+ endless spawn tables(, [^,]+)*");
    // The whole summary has to match, not just a part of it. The last group accepts further
    // comma-separated entries, so a new catalogue at the end does not break the pattern, but a
    // renamed or reordered one before it does.
    EXPECT_TRUE(std::regex_match(data.Summary(), expected)) << data.Summary();
    // The open-ended tail of the pattern would also accept a summary without the tutorial, so that
    // entry is looked for by itself.
    EXPECT_NE(data.Summary().find(" tutorial steps"), std::string::npos) << data.Summary();
    // The first and the last occurrence are at the same place only if the text occurs once.
    EXPECT_EQ(data.Summary().find("10 skills"), data.Summary().rfind("10 skills")) << "each catalogue is counted once";
}

TEST(GameDataTest, CataloguesLoadOneByOneFromTextAsFromTheFolder) {
    GameData data;
    std::string error;
    // The catalogues go one after another into the same object, so that its summary can be
    // compared with the one from the folder load. The file is read here and only its text is
    // handed over, so this path does not depend on the loader opening files.
    for (size_t i = 0; i < GameData::CatalogueCount(); ++i) {
        std::ifstream in(fs::path(SHIPPED_DATA) / GameData::CatalogueFile(i));
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(GameData::LoadCatalogue(i, text.str(), English(), data, error)) << error;
    }
    EXPECT_EQ(data.Summary(), Shipped().Summary());
    EXPECT_FALSE(GameData::LoadCatalogue(0, "{ broken", English(), data, error));
    // A search from the end limited to position 0 asks whether the message starts with this text.
    // The rest of the parser's wording is left open here.
    EXPECT_EQ(error.rfind(std::string(GameData::CatalogueFile(0)) + ": /: parse error at line 1", 0), 0u)
        << error;
}

TEST(GameDataTest, ShippedDaysFollowTheDayLengthRule) {
    const DataWave& waves = Shipped().dataWave;
    ASSERT_EQ(waves.dicWaveConfig.size(), 20u);
    // Starting from 0 makes the first day pay something too. The comparison with the day before
    // relies on the table being visited in rising day order.
    int previousCoins = 0;
    for (const auto& [day, config] : waves.dicWaveConfig) {
        EXPECT_EQ(config.waveTime, day % 5 == 0 ? 60 : 45) << "day " << day;
        EXPECT_GT(config.coinWin, previousCoins) << "day " << day;
        previousCoins = config.coinWin;
    }
    // Days past the table multiply the last day's hp by this power, so at 1 or below enemies would
    // stop getting tougher.
    EXPECT_GT(waves.hpPow, 1.0f);
}

TEST(GameDataTest, ShippedItemsCoverEveryEffectAndEverySpecialMechanic) {
    const DataItem& items = Shipped().dataItem;
    EXPECT_GE(items.dictItem.Size(), 60u);
    // A set drops repeats, so a set as large as the enum means that each value is used by at least
    // one item. Adding an enumerator without an item for it therefore fails this test.
    std::set<EItemEffect> effects;
    std::set<EItemRarity> rarities;
    for (const auto& [id, item] : items.dictItem) {
        effects.insert(item.effectType);
        rarities.insert(item.rarity);
        EXPECT_TRUE(items.dicIconItem.Contains(id));
    }
    EXPECT_EQ(effects.size(), static_cast<size_t>(EnumCount<EItemEffect>()));
    EXPECT_EQ(rarities.size(), static_cast<size_t>(EnumCount<EItemRarity>()));
    // Special items are matched by id, so renaming one in the data breaks the link to its
    // mechanic. The lookup has to stop the test on null, because the next line reads through the
    // pointer.
    for (std::string_view id : SpecialEffectItems::ALL) {
        const ItemDataConfig* item = items.Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->effectType, EItemEffect::Special_Effect) << id;
    }
}

TEST(GameDataTest, ShippedWeaponsSpanClassesTypesAttacksAndRarities) {
    const DataWeapon& weapons = Shipped().dataWeapon;
    EXPECT_GE(weapons.dicWeapon.Size(), 16u);
    std::set<EWeaponClass> classes;
    std::set<EWeaponType> types;
    std::set<EAttackType> attacks;
    std::set<EItemRarity> rarities;
    for (const auto& [id, weapon] : weapons.dicWeapon) {
        // A weapon carries two classes and either of them counts towards covering the enum.
        classes.insert(weapon.class1);
        classes.insert(weapon.class2);
        types.insert(weapon.weaponType);
        attacks.insert(weapon.attackType);
        rarities.insert(weapon.rarity);
        EXPECT_TRUE(weapons.dicWeaponPref.Contains(id));
        EXPECT_TRUE(weapons.dicWeaponSprite.Contains(id));
    }
    EXPECT_EQ(classes.size(), static_cast<size_t>(EnumCount<EWeaponClass>()));
    EXPECT_EQ(types.size(), 2u);
    // Compared as a whole set, so an attack type outside these four fails just as a missing one
    // does.
    EXPECT_EQ(attacks, (std::set<EAttackType>{EAttackType::Sweep, EAttackType::Thrust, EAttackType::Shot,
                                              EAttackType::Throw}));
    EXPECT_EQ(rarities.size(), 5u);
}

TEST(GameDataTest, ShippedCharactersCanAllBeReachedAndFitTheirRules) {
    const GameData& data = Shipped();
    std::set<ECharacterUnlockType> unlocks;
    for (const auto& [id, character] : data.dataCharacter.dicCharacter) unlocks.insert(character.unlockType);
    // One character per listed condition is enough. The two conditions checked afterwards are the
    // opposite case: no character may use them.
    for (ECharacterUnlockType type :
         {ECharacterUnlockType::Free_Unlock, ECharacterUnlockType::Kill_Count,
          ECharacterUnlockType::Coin_In_Game, ECharacterUnlockType::Difficult_Win,
          ECharacterUnlockType::Die_Count, ECharacterUnlockType::Win_With_Character,
          ECharacterUnlockType::Lucky_Wheel, ECharacterUnlockType::Daily_Login}) {
        EXPECT_TRUE(unlocks.contains(type)) << EnumName(type);
    }
    // These conditions are never satisfied by play, so a character using them could never be won.
    EXPECT_FALSE(unlocks.contains(ECharacterUnlockType::Spend_Coin_In_Game));
    EXPECT_FALSE(unlocks.contains(ECharacterUnlockType::Attribute_In_Game));
    EXPECT_EQ(data.dataCharacter.Find(EIdChar::Char_1)->unlockType, ECharacterUnlockType::Free_Unlock);

    // Goes from the character to its starting weapon's id, then to that weapon's type. Both
    // lookups are read through without a null check, which relies on the load having refused
    // missing characters and unknown start weapons, as the broken cases below require.
    const auto startType = [&](EIdChar id) {
        return data.dataWeapon.Find(data.dataCharacter.Find(id)->startWeapon)->weaponType;
    };
    EXPECT_EQ(startType(EIdChar::Char_7), EWeaponType::Range);
    EXPECT_EQ(startType(EIdChar::Char_8), EWeaponType::Mele);
}

// A character won on the wheel or by the daily login has no other way in, so each must be offered there.
TEST(GameDataTest, ShippedGiftsOfferEveryCharacterTheyUnlock) {
    const GameData& data = Shipped();
    std::set<EIdChar> wheel;
    // Only segments flagged as a character reward count; on the others idChar offers nothing. The
    // daily gifts are filtered the same way by their own flag.
    for (const WheelSegmentConfig& segment : data.dataGift.wheelSegments)
        if (segment.isCharcterReward) wheel.insert(segment.idChar);
    std::set<EIdChar> daily;
    for (const DailyGiftConfig& gift : data.dataGift.dailyLogin)
        if (gift.isHeroReward) daily.insert(gift.idChar);
    for (const auto& [id, character] : data.dataCharacter.dicCharacter) {
        // Comparing the two booleans checks both directions at once: a wheel character must be on
        // the wheel, and a character on the wheel must be a wheel character. The next line does
        // the same for the daily login.
        EXPECT_EQ(wheel.contains(id), character.unlockType == ECharacterUnlockType::Lucky_Wheel) << EnumName(id);
        EXPECT_EQ(daily.contains(id), character.unlockType == ECharacterUnlockType::Daily_Login) << EnumName(id);
    }
}

// One way to spoil the data: breakData edits a private copy of the folder, and expected is the
// complete message that loading the copy must give.
struct BrokenCase {
    const char* name;
    std::function<void(DataCopy&)> breakData;
    // "{dir}" stands for the fixture's folder.
    std::string expected;
};

// gtest finds this function through the argument's namespace and uses it to print the parameter,
// so it has to stay in the same namespace as BrokenCase. Without it a failure would show the
// struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own; GetParam gives each test instance its row of the table.
class BrokenDataTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDataTest, ReportsFileJsonPathAndMessage) {
    DataCopy copy(GetParam().name);
    // The edit has to come before the texts are read, because some cases change the language file
    // rather than a catalogue.
    GetParam().breakData(copy);
    Localization texts;
    LoadTexts(copy.Dir(), texts);
    GameData data;
    // 7 is a marker written before the load. If it is still there after the failure, the loader
    // did not write its partial result over this field.
    data.dataWave.maxEnemyPack = 7;
    std::string error;
    EXPECT_FALSE(GameData::Load(copy.Dir(), texts, data, error));
    // The parameter is const, so the placeholder is replaced in a copy. The folder is known only
    // once the copy exists, which is why the table cannot hold it. Only the first "{dir}" is
    // replaced, and 5 is its length.
    std::string expected = GetParam().expected;
    if (const size_t dir = expected.find("{dir}"); dir != std::string::npos)
        expected.replace(dir, 5, copy.Dir());
    EXPECT_EQ(error, expected);
    EXPECT_EQ(data.dataWave.maxEnemyPack, 7) << "a failed load must leave the output alone";
}

// A row should contain a single fault, because the whole message is compared and names one
// problem. Paths are JSON pointers with indices from 0, so /characters/4 is the fifth character. A
// bad value is reported at its own path, a missing one at the object that should hold it. Removing
// an array element moves the later ones up: without /dicWaveConfig/9 day 11 takes the place of day
// 10, hence "expected 10, got 11". In SyntaxError the stray comma is the 22nd character of the
// second line.
const BrokenCase BROKEN_CASES[] = {
    {"SyntaxError", [](DataCopy& c) { c.WriteText("skills.json", "{\n  \"dicSkillConfig\": {,\n}"); },
     "skills.json: /: parse error at line 2, column 22: syntax error while parsing object key - "
     "unexpected ','; expected string literal"},
    {"MissingFile", [](DataCopy& c) { c.Delete("waves.json"); },
     "waves.json: /: cannot read {dir}/waves.json"},
    {"WrongType", [](DataCopy& c) { c.Set("characters.json", "/characters/3/unlockValueInt", "many"); },
     "characters.json: /characters/3/unlockValueInt: expected an integer, got a string"},
    {"FractionForInteger", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/piecrcing", 1.5); },
     "weapons.json: /weapons/0/piecrcing: expected an integer, got a fractional number"},
    {"UnknownStartWeapon",
     [](DataCopy& c) { c.Set("characters.json", "/characters/4/startWeapon", "Axe_9"); },
     "characters.json: /characters/4/startWeapon: unknown weapon \"Axe_9\""},
    {"UnknownMaxLevelWeapon",
     [](DataCopy& c) { c.Set("characters.json", "/characters/0/maxLevelWeapon", "Mjolnir"); },
     "characters.json: /characters/0/maxLevelWeapon: unknown weapon \"Mjolnir\""},
    {"MissingRarityPrice", [](DataCopy& c) { c.Remove("costs.json", "/dicCostWeapon/Legend"); },
     "costs.json: /dicCostWeapon: missing price for Legend"},
    {"MissingUpgradeCost", [](DataCopy& c) { c.Remove("costs.json", "/dicUpgradeCharacter/7"); },
     "costs.json: /dicUpgradeCharacter: missing cost for level 7"},
    {"UpgradeCostForMaxLevel", [](DataCopy& c) { c.Set("costs.json", "/dicUpgradeCharacter/10", 200); },
     "costs.json: /dicUpgradeCharacter/10: level must be a whole number from 1 to 9"},
    {"BadUpgradeName",
     [](DataCopy& c) { c.Set("weapons.json", "/weapons/2/star3Upgrade", "{Add_Damage:3}{Add_Dmg:1}"); },
     "weapons.json: /weapons/2/star3Upgrade: bad upgrade string \"{Add_Damage:3}{Add_Dmg:1}\": unknown "
     "upgrade "
     "\"Add_Dmg\""},
    {"BadUpgradeAmount",
     [](DataCopy& c) { c.Set("weapons.json", "/weapons/1/star4Upgrade", "{Add_Piercing:1.5}"); },
     "weapons.json: /weapons/1/star4Upgrade: bad upgrade string \"{Add_Piercing:1.5}\": bad amount \"1.5\" "
     "for "
     "Add_Piercing (a whole number)"},
    {"MissingSkillValue",
     [](DataCopy& c) { c.Remove("skills.json", "/dicSkillConfig/Armor/dicSkillValue/Mythic"); },
     "skills.json: /dicSkillConfig/Armor/dicSkillValue: missing value for Mythic"},
    {"MissingSkill", [](DataCopy& c) { c.Remove("skills.json", "/dicSkillConfig/Evasion"); },
     "skills.json: /dicSkillConfig: missing skill for Evasion"},
    {"DuplicateWeaponId",
     [](DataCopy& c) {
         // Both entries are renamed, so the id is new to the catalogue and the clash is between
         // these two alone. The error points at index 5, the second to use it, since the first is
         // still valid when it is read.
         c.Set("weapons.json", "/weapons/4/ID", "Twin");
         c.Set("weapons.json", "/weapons/5/ID", "Twin");
     },
     "weapons.json: /weapons/5/ID: duplicate id \"Twin\""},
    {"DuplicateItemId", [](DataCopy& c) { c.Set("items.json", "/items/1/ID", "Bandage"); },
     "items.json: /items/1/ID: duplicate id \"Bandage\""},
    {"WeaponIdIsAnItem", [](DataCopy& c) { c.Set("weapons.json", "/weapons/3/ID", "Bandage"); },
     "weapons.json: /weapons/3/ID: id \"Bandage\" is already an item"},
    {"DuplicateCharacter", [](DataCopy& c) { c.Set("characters.json", "/characters/5/charID", "Char_2"); },
     "characters.json: /characters/5/charID: duplicate id \"Char_2\""},
    {"MissingCharacter", [](DataCopy& c) { c.Remove("characters.json", "/characters/22"); },
     "characters.json: /characters: missing character Char_23"},
    {"BrowseOrderIncomplete", [](DataCopy& c) { c.Remove("characters.json", "/lstCharID/0"); },
     "characters.json: /lstCharID: missing character Char_1"},
    {"UnknownRecordHolder",
     [](DataCopy& c) {
         // The unlock type is changed as well, so that the string is read as a character id.
         // Char_24 is one past the last character, Char_23.
         c.Set("characters.json", "/characters/1/unlockType", "Win_With_Character");
         c.Set("characters.json", "/characters/1/unlockValueString", "Char_24");
     },
     "characters.json: /characters/1/unlockValueString: unknown EIdChar \"Char_24\""},
    {"MissingField", [](DataCopy& c) { c.Remove("items.json", "/items/0/maxBuy"); },
     "items.json: /items/0: missing field \"maxBuy\""},
    {"MisspeltField", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/critChanse", 5); },
     "weapons.json: /weapons/0/critChanse: unknown field"},
    {"EnumValueOutOfRange", [](DataCopy& c) { c.Set("items.json", "/items/0/rarity", 0); },
     "items.json: /items/0/rarity: EItemRarity 0 out of range 1..5"},
    {"UnknownEnumName", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/class1", "Sword"); },
     "weapons.json: /weapons/0/class1: unknown EWeaponClass \"Sword\""},
    {"UnknownSpecialItem", [](DataCopy& c) { c.Set("items.json", "/items/0/effectType", "Special_Effect"); },
     "items.json: /items/0/ID: unknown special effect item \"Bandage\""},
    {"UnknownItemStat", [](DataCopy& c) { c.Set("items.json", "/items/0/valueType", "Strength"); },
     "items.json: /items/0/valueType: unknown EBaseAttribute \"Strength\""},
    {"DescriptionPlaceholderOutOfRange",
     [](DataCopy& c) { c.Set(EN_FILE, "/item_bandage_desc", "+{6} HP"); },
     "items.json: /items/0/itemDesc: text \"item_bandage_desc\": placeholder {6} out of range: "
     "only {0} to {5} are filled"},
    {"VisualTextPlaceholderOutOfRange",
     [](DataCopy& c) { c.Set(EN_FILE, "/char_3_visual", "+{4}% Damage"); },
     "characters.json: /characters/2/visualText: text \"char_3_visual\": placeholder {4} out of range: "
     "only {0} to {3} are filled"},
    {"MissingTextKey",
     [](DataCopy& c) { c.Set("skills.json", "/dicSkillConfig/Armor/skillDesc", "skill_armour_desc"); },
     "skills.json: /dicSkillConfig/Armor/skillDesc: no text \"skill_armour_desc\" in i18n/en.json"},
    {"TextInPlaceOfKey", [](DataCopy& c) { c.Set("enemies.json", "/bosses/1/name", "Iron Rhino"); },
     "enemies.json: /bosses/1/name: no text \"Iron Rhino\" in i18n/en.json"},
    {"TextKeyRemovedFromLanguageFile", [](DataCopy& c) { c.Remove(EN_FILE, "/weapon_dagger_desc"); },
     "weapons.json: /weapons/1/WeaponDesc: no text \"weapon_dagger_desc\" in i18n/en.json"},
    {"EmptyTextKey", [](DataCopy& c) { c.Set("characters.json", "/characters/0/charWord", ""); },
     "characters.json: /characters/0/charWord: must not be empty"},
    {"LinkWithoutStep",
     [](DataCopy& c) {
         // The effect and its second stat are made valid for a link, so that the zero step in
         // valueHit is the only thing left to complain about.
         c.Set("items.json", "/items/0/effectType", "Attribute_Link");
         c.Set("items.json", "/items/0/valueString", "Armor");
         c.Set("items.json", "/items/0/valueHit", 0);
     },
     "items.json: /items/0/valueHit: must be greater than 0 for Attribute_Link"},
    {"AttackUnfitForType", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/attackType", "Shot"); },
     "weapons.json: /weapons/0/attackType: attack type Shot does not suit a Mele weapon"},
    {"UnknownBullet", [](DataCopy& c) { c.Set("weapons.json", "/weapons/4/template/bullet", "Laser"); },
     "weapons.json: /weapons/4/template/bullet: unknown bullet \"Laser\" for GunWeapon"},
    {"UnknownWeaponEffect", [](DataCopy& c) { c.Set("weapons.json", "/weapons/4/template/hitFx", "fx_nothing"); },
     "weapons.json: /weapons/4/template/hitFx: unknown effect \"fx_nothing\""},
    {"ChainWithoutLightningLine",
     [](DataCopy& c) {
         // The whole template is replaced, because a chain weapon needs other fields than the one
         // shipped at this index. The effect chosen does exist, so the message is about its kind
         // and not about an unknown name.
         c.Set("weapons.json", "/weapons/4/template", {{"behaviour", "Taser_Gun"}, {"bullet", "WeaponBullet"},
                                                       {"bulletSpeed", 10}, {"weaponFx", "fx_hit_spark"}});
     },
     "weapons.json: /weapons/4/template/weaponFx: effect \"fx_hit_spark\" is not a lightning line"},
    {"BombWithoutTicking",
     [](DataCopy& c) {
         // The behaviour and its bullet fit together and only the fuse time is absent. As a
         // missing field has no path of its own, the error points at the template.
         c.Set("weapons.json", "/weapons/0/template", {{"behaviour", "TimerBomb"}, {"bullet", "TimerBombBullet"}});
     },
     "weapons.json: /weapons/0/template: missing field \"timeExplose\""},
    {"WeatherHidingTheFight",
     [](DataCopy& c) { c.Set("weather.json", "/lstWeatherConfig/1/fx/startColor", "#FFFFFFF0"); },
     "weather.json: /lstWeatherConfig/1/fx/startColor: alpha must be at most 0.7, or the weather hides the fight"},
    {"WeatherTooDense", [](DataCopy& c) { c.Set("weather.json", "/lstWeatherConfig/1/fx/maxParticles", 5000); },
     "weather.json: /lstWeatherConfig/1/fx/maxParticles: must be at most 400, or the weather hides the fight"},
    {"NoWeather", [](DataCopy& c) { c.Set("weather.json", "/lstWeatherConfig", nlohmann::json::array()); },
     "weather.json: /lstWeatherConfig: needs at least one weather"},
    {"SwordWithABullet",
     [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/template/bullet", "CatiSpike"); },
     "weapons.json: /weapons/0/template: MeleWeapon fires no bullet"},
    {"ZeroAttackSpeed", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/attackSpeed", 0); },
     "weapons.json: /weapons/0/attackSpeed: must be greater than 0, got 0"},
    {"RateDayGap", [](DataCopy& c) { c.Set("rates.json", "/dicRateItem/2/day", 4); },
     "rates.json: /dicRateItem/2/day: expected 3, got 4 (entries are numbered 1, 2, 3, ... in order, without "
     "gaps)"},
    {"MissingRarityWeight", [](DataCopy& c) { c.Remove("rates.json", "/dicRateSkill/0/dicRate/Rare"); },
     "rates.json: /dicRateSkill/0/dicRate: missing weight for Rare"},
    {"AllWeightsZero",
     [](DataCopy& c) {
         // The five rarities are all present, so the check for missing weights passes and the one
         // on the total is reached. A single zero is not an error in itself; a table with nothing
         // left to draw is.
         c.Set("rates.json", "/dicRateItem/0/dicRate",
               {{"Common", 0}, {"Great", 0}, {"Rare", 0}, {"Mythic", 0}, {"Legend", 0}});
     },
     "rates.json: /dicRateItem/0/dicRate: all weights are 0; at least one rarity must be possible"},
    {"WaveDayGap", [](DataCopy& c) { c.Remove("waves.json", "/dicWaveConfig/9"); },
     "waves.json: /dicWaveConfig/9/wave: expected 10, got 11 (entries are numbered 1, 2, 3, ... in order, "
     "without "
     "gaps)"},
    {"PackCapBelowLastDay", [](DataCopy& c) { c.Set("waves.json", "/maxEnemyPack", 20); },
     "waves.json: /maxEnemyPack: must be at least the last day's maxEnemyPack (45), or the days past the "
     "table "
     "would get fewer packs"},
    {"SixLoginDays", [](DataCopy& c) { c.Remove("gifts.json", "/dailyLogin/6"); },
     "gifts.json: /dailyLogin: must hold exactly 7 days"},
    {"LoginDaysOutOfOrder", [](DataCopy& c) { c.Set("gifts.json", "/dailyLogin/2/dayId", 4); },
     "gifts.json: /dailyLogin/2/dayId: expected 3, got 4 (entries are numbered 1, 2, 3, ... in order, "
     "without gaps)"},
    {"HeroCardWithoutCharacter", [](DataCopy& c) { c.Remove("gifts.json", "/dailyLogin/6/idChar"); },
     "gifts.json: /dailyLogin/6: missing field \"idChar\""},
    {"UnknownWheelCharacter", [](DataCopy& c) { c.Set("gifts.json", "/luckyWheel/segments/1/idChar", "Char_99"); },
     "gifts.json: /luckyWheel/segments/1/idChar: unknown EIdChar \"Char_99\""},
    {"ZeroWheelRate", [](DataCopy& c) { c.Set("gifts.json", "/luckyWheel/segments/3/rate", 0); },
     "gifts.json: /luckyWheel/segments/3/rate: must be greater than 0, got 0"},
    {"SevenWheelSegments", [](DataCopy& c) { c.Remove("gifts.json", "/luckyWheel/segments/7"); },
     "gifts.json: /luckyWheel/segments: must hold exactly 8 segments"},
    {"TutorialUnknownEnemy", [](DataCopy& c) { c.Set("tutorial.json", "/enemyToSpawn", "Dragon"); },
     "tutorial.json: /enemyToSpawn: no enemy \"Dragon\" in enemies.json"},
    {"TutorialStepWithoutText", [](DataCopy& c) { c.Remove("tutorial.json", "/tutorialSteps/2/text"); },
     "tutorial.json: /tutorialSteps/2: missing field \"text\""},
    {"TutorialAnchorNotAPoint", [](DataCopy& c) { c.Set("tutorial.json", "/tutorialSteps/0/anchor", {360}); },
     "tutorial.json: /tutorialSteps/0/anchor: must be [x, y]"},
    {"TutorialLevelsForFree", [](DataCopy& c) { c.Set("tutorial.json", "/levelExp", 0); },
     "tutorial.json: /levelExp: must be greater than 0, got 0"},
    {"ScanRingsPastEveryArena", [](DataCopy& c) { c.Set("player.json", "/MaxRangeCheck", 2147483648.0); },
     "player.json: /MaxRangeCheck: must be at most 300, got 2147483648"},
    {"ScanWithoutRings", [](DataCopy& c) { c.Set("player.json", "/MaxRangeCheck", 0.5); },
     "player.json: /MaxRangeCheck: must be at least 1, got 0.5"},
    {"ArenaTooWide", [](DataCopy& c) { c.Set("arena.json", "/width", 1000); },
     "arena.json: /width: must be at most 200, got 1000"},
    {"ArenaTooLow", [](DataCopy& c) { c.Set("arena.json", "/height", -30); },
     "arena.json: /height: must be at least 4, got -30"},
    {"BorderPostsTooDense", [](DataCopy& c) { c.Set("arena.json", "/borderSpacing", 0.01); },
     "arena.json: /borderSpacing: must be at least 0.25, got 0.01"},
    {"PackBeyondAFrame",
     [](DataCopy& c) { c.Set("spawns.json", "/lstWaveSpawnSet/0/lstSpawnSet/0/packNumb", 2147483647); },
     "spawns.json: /lstWaveSpawnSet/0/lstSpawnSet/0/packNumb: must be at most 100, got 2147483647"},
    {"SpawnerSkillPackBeyondAFrame",
     [](DataCopy& c) { c.Set("enemies.json", "/enemies/22/skills/0/packNumb", 5000); },
     "enemies.json: /enemies/22/skills/0/packNumb: must be at most 100, got 5000"},
    {"DayPacksBeyondItsFrames", [](DataCopy& c) { c.Set("waves.json", "/dicWaveConfig/0/maxEnemyPack", 1000000); },
     "waves.json: /dicWaveConfig/0/maxEnemyPack: must be at most 1000, got 1000000"},
    {"PackCapBeyondTheFrames", [](DataCopy& c) { c.Set("waves.json", "/maxEnemyPack", 2147483647); },
     "waves.json: /maxEnemyPack: must be at most 1000, got 2147483647"},
    {"TutorialMisspeltOption", [](DataCopy& c) { c.Set("tutorial.json", "/tutorialSteps/1/waitCondition", true); },
     "tutorial.json: /tutorialSteps/1/waitCondition: unknown field"},
};

// ValuesIn makes one test of each row, so a new case needs only a new row in the table.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataTest, testing::ValuesIn(BROKEN_CASES),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             // The row's name becomes the end of the test's name, so names must be
                             // unique and made of letters, digits and underscores; gtest rejects
                             // others.
                             return std::string(info.param.name);
                         });

}  // namespace
