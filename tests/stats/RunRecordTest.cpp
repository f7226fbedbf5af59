/*
 * Plays a short run through the stats, item and skill controllers, then reads the JSON text the
 * run leaves in the preference store. That text is checked in both directions: the fields and
 * numbers a day start writes, and what a relaunched game rebuilds from them when the run is
 * continued or banked. Tests that need a saved run share one script, PlayIntoDayTwo, so positions
 * in the JSON such as weapon 1 or lock 0 depend on its order of steps. The parameterised part
 * spoils the same text in a different way per case and expects it to be refused and moved to a
 * numbered backup key.
 */
#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "stats/RunFixture.h"

namespace {

// Returns the member names as a sorted set, so a comparison ignores member order but fails on a
// missing, extra or renamed field.
std::set<std::string> Keys(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

class RunRecordTest : public RunFixture {
protected:
    std::string StoredText() { return prefs().GetString(Constant::DATA_INGAME(), ""); }
    // Needs a stored record: without one StoredText gives an empty string, and nlohmann throws a
    // parse_error on it.
    nlohmann::json StoredJson() { return nlohmann::json::parse(StoredText()); }
    // Backup numbers count from 1. DamagedRecordTest fills number 1 in advance and looks for the
    // new copy under number 2.
    static std::string BackupKey(int n) { return Constant::DATA_INGAME() + "_damaged_" + std::to_string(n); }

    // A run just into day 2 with a bit of everything in its record: coins, kills, items, weapons with
    // stars, a level, a skill and locked offers.
    void PlayIntoDayTwo() {
        // NextDay has to come last, since it writes the record: what happens before it is in the
        // stored text, and the stored currentWave is 1 although play is then on day 2. The order
        // also fixes the positions tests use: the starting weapon is 0 and Fire_Wand 1, Whetstone
        // is item 0 and Seedling 1, Battle_Axe is lock 0 and Cloak lock 1.
        StartRun(EIdChar::Char_3);
        for (int i = 0; i < 7; ++i) stats->AddKill();
        skills->AddExp(25);
        EndDay();
        Own("Whetstone");
        Own("Seedling");
        items->AddWeapon(MakeWeapon("Fire_Wand", 2));
        skills->AddSkill(skills->GetRandomSkill().front(), false);
        items->LockSlot(MakeWeapon("Battle_Axe", 3));
        items->LockSlot(MakeItem("Cloak"));
        NextDay();
    }

    // The home screen's continue check, the way the next launch runs it.
    bool ContinueOffered() { return stats->CheckData() && stats->LoadData(); }

    // Bypasses the controllers, so edited or broken text can be put where the next launch looks
    // for the record.
    void StoreRecord(const std::string& text) { prefs().SetString(Constant::DATA_INGAME(), text); }
};

// Pins the stored format: exact key sets, spelling included, and enums as integers. Renaming a
// serialised field fails here even if saving and loading still agree with each other, because
// texts already stored carry the old name.
TEST_F(RunRecordTest, RecordTextUsesTheFieldNamesAndIntegerEnums) {
    PlayIntoDayTwo();
    const nlohmann::json json = StoredJson();
    EXPECT_EQ(Keys(json), (std::set<std::string>{"currentCoin", "currentWave", "currentKill",
                                                 "currentBossKill", "currentRerollCost", "currentHeroPiece", "adsRevieCount",
                                                 "characterId", "itemIngame", "skillIngame", "damageLedger"}));
    // Char_3 is stored as the integer 2, not by its name.
    EXPECT_EQ(json["characterId"], 2);
    EXPECT_EQ(json["currentKill"], 7);
    const nlohmann::json& inventory = json["itemIngame"];
    EXPECT_EQ(Keys(inventory), (std::set<std::string>{"lstOwnedItem", "lstOwnedWeapon", "lstLock"}));
    const nlohmann::json& item = inventory["lstOwnedItem"][0];
    EXPECT_EQ(Keys(item),
              (std::set<std::string>{"ID", "itemName", "itemDesc", "rarity", "effectType", "valueType",
                                     "valueEffect", "valueString", "valueChance", "valueTime", "valueHit",
                                     "maxBuy", "roundObtain", "killObtain"}));
    EXPECT_EQ(item["rarity"], 1);
    // The item was taken after day 1 ended and after 7 kills, hence 1 here and 7 below.
    EXPECT_EQ(item["roundObtain"], 1);
    EXPECT_EQ(item["killObtain"], 7);
    EXPECT_EQ(item["itemDesc"], "+4% Damage");
    // Index 1, because the character's starting weapon already occupies index 0.
    const nlohmann::json& weapon = inventory["lstOwnedWeapon"][1];
    EXPECT_EQ(Keys(weapon),
              (std::set<std::string>{"ID", "WeaponName", "WeaponDesc", "stars", "rarity", "class1", "class2",
                                     "weaponType", "attackType", "damage", "attackSpeed", "range",
                                     "critChance", "pushBack", "bulletNumb", "piecrcing", "effectHit",
                                     "specialValueFloat", "specialValueInt"}));
    EXPECT_EQ(weapon["stars"], 2);
    EXPECT_EQ(weapon["class1"], static_cast<int>(EWeaponClass::Element));
    EXPECT_EQ(weapon["weaponType"], static_cast<int>(EWeaponType::Range));
    const nlohmann::json& lock = inventory["lstLock"][0];
    EXPECT_EQ(Keys(lock), (std::set<std::string>{"itemLock", "weaponLock", "IsLock"}));
    // Lock 0 holds a weapon; its unused item side is written as null rather than left out, so both
    // keys appear above.
    EXPECT_TRUE(lock["itemLock"].is_null());
    EXPECT_EQ(lock["IsLock"], true);
    const nlohmann::json& skillData = json["skillIngame"];
    EXPECT_EQ(Keys(skillData), (std::set<std::string>{"currentLevel", "currentExp", "lstOwnedSkill"}));
    EXPECT_EQ(Keys(skillData["lstOwnedSkill"][0]),
              (std::set<std::string>{"attributeType", "rarity", "valueIncrease"}));
    // Of the 25 experience added, the first level took 20, which leaves level 1 with 5.
    EXPECT_EQ(skillData["currentLevel"], 1);
    EXPECT_EQ(skillData["currentExp"], 5.0);
}

// The first record is written when day 2 starts, so the 50 coins have nowhere to survive. The
// empty error list shows that having no record is an ordinary state, not damage.
TEST_F(RunRecordTest, ClosingDuringTheFirstDayLeavesNothingToContinue) {
    Relaunch();
    StartRun();
    stats->AddCoin(50);
    Relaunch();
    EXPECT_FALSE(stats->CheckData());
    EXPECT_TRUE(errors.empty());
}

TEST_F(RunRecordTest, ContinuingReplaysTheDayFromItsStart) {
    Relaunch();
    PlayIntoDayTwo();
    // This copy is enough for the plain numbers, but the record shares its inventory with the item
    // controller. The weapon ids, the locked weapon and the skills are therefore copied
    // separately, before the run goes on.
    const IngameData atDayStart = Record();
    const auto weaponsAtDayStart = OwnedWeaponIds();
    const auto lockedWeapon = *Inventory().lstLock[0].weaponLock;
    const auto ownedSkill = skills->ingameData->lstOwnedSkill;
    // Gains of the interrupted day are lost on continue.
    stats->AddCoin(500);
    stats->AddKill();
    Own("Cloak");
    items->AddWeapon(MakeWeapon("Pistol"));

    Relaunch();
    // Another character is selected first, so the check for Char_3 passes only if loading the
    // record changes the selection.
    characters->SelectCharacter(EIdChar::Char_1);
    ASSERT_TRUE(ContinueOffered());
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_3) << "the record's character is selected";
    EXPECT_EQ(stats->CurrentWave(), 1) << "the home screen offers day currentWave + 1";
    EXPECT_EQ(stats->CurrentCoin(), atDayStart.currentCoin);
    EXPECT_EQ(stats->CurrentKill(), atDayStart.currentKill);
    EXPECT_EQ(stats->CurrentRerollCost(), atDayStart.currentRerollCost);
    EXPECT_EQ(OwnedWeaponIds(), weaponsAtDayStart);
    EXPECT_EQ(Inventory().lstOwnedItem.size(), 2u);
    // If the record and a controller held separate objects, purchases made after continuing would
    // not show in the record.
    EXPECT_EQ(items->itemIngames, Record().itemIngame) << "the controllers take the loaded objects";
    EXPECT_EQ(skills->ingameData, Record().skillIngame);
    EXPECT_EQ(skills->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(skills->NextLevelExp(), 40.0f) << "recomputed for the loaded level";
    ASSERT_EQ(skills->ingameData->lstOwnedSkill.size(), 1u);
    EXPECT_EQ(skills->ingameData->lstOwnedSkill[0].attributeType, ownedSkill[0].attributeType);

    ASSERT_EQ(Inventory().lstLock.size(), 2u);
    const WeaponConfig& restored = *Inventory().lstLock[0].weaponLock;
    EXPECT_EQ(restored.ID, "Battle_Axe");
    EXPECT_EQ(restored.stars, 3);
    EXPECT_EQ(restored.damage, lockedWeapon.damage) << "stored stats come back as stored";
    EXPECT_EQ(Inventory().lstLock[1].itemLock->ID, "Cloak");

    stats->StartGame();
    EXPECT_EQ(stats->CurrentCoin(), atDayStart.currentCoin) << "the loaded record is kept, not replaced";
    // The day start stores currentWave 1 and then raises it to 2, so closing during the replayed
    // day offers that same day once more.
    NextDay();
    EXPECT_EQ(stats->CurrentWave(), 2);
    EXPECT_EQ(StoredJson()["currentWave"], 1) << "saved again as the replayed day starts";
}

// Changes the damage of a weapon whose ID stays valid. Rebuilding the weapon from its ID on load
// would bring back the catalogue's number and lose the 123.5, a value float holds exactly.
TEST_F(RunRecordTest, StoredStatsAreNotRecomputedFromTheCatalogue) {
    PlayIntoDayTwo();
    nlohmann::json json = StoredJson();
    json["itemIngame"]["lstOwnedWeapon"][0]["damage"] = 123.5;
    StoreRecord(json.dump());
    ASSERT_TRUE(ContinueOffered());
    EXPECT_FLOAT_EQ(Inventory().lstOwnedWeapon[0]->damage, 123.5f);
}

// The record saved as day 3 starts says currentWave 2, which is already the number of completed
// days, so 2 is what gets banked. The record is gone afterwards, which keeps the same run from
// being banked twice.
TEST_F(RunRecordTest, SkippingASavedRunBanksTheDaysItCompleted) {
    Relaunch();
    PlayIntoDayTwo();
    EndDay();
    NextDay();
    Relaunch();
    ASSERT_TRUE(ContinueOffered());
    ASSERT_EQ(stats->CurrentWave(), 2);
    EXPECT_TRUE(stats->BankRun());
    EXPECT_EQ(player->playerData.GetRecord(EIdChar::Char_3), 2) << "two days were completed before the close";
    EXPECT_EQ(player->playerData.totalEnemyKill, 7);
    EXPECT_FALSE(stats->CheckData());
}

// The disk refuses the profile's write: the run's end stores nothing, the profile in play goes back to
// what the disk holds and the run is offered again, to be banked once.
TEST_F(RunRecordTest, RunEndThatCannotBeStoredBanksNothingAndStaysOffered) {
    // The refusal comes from a trigger put into the database file through a second connection. A
    // trigger belongs to the schema, so it also stops the store's own connection, and it matches
    // the profile's key alone. It is dropped before the relaunch so that the second BankRun can
    // succeed; the 7 kills must then count once, not twice.
    Relaunch();
    PlayIntoDayTwo();
    const int32_t storedKills = player->playerData.totalEnemyKill;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir.Path() / "game.db").c_str(), &raw), SQLITE_OK);
    // The key is placed between single quotes, so this works as long as it contains none.
    // RAISE(ABORT) undoes the failing statement but leaves a surrounding transaction open.
    const std::string refuse = fmt::format(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '{}' BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END",
        Constant::PLAYER_DATA());
    ASSERT_EQ(sqlite3_exec(raw, refuse.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);

    EXPECT_FALSE(stats->BankRun());
    // Looks at the profile in memory: a total still raised here would be raised again when the run
    // is banked later.
    EXPECT_EQ(player->playerData.totalEnemyKill, storedKills);
    ASSERT_EQ(sqlite3_exec(raw, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    Relaunch();
    EXPECT_EQ(player->playerData.totalEnemyKill, storedKills);
    ASSERT_TRUE(ContinueOffered());
    EXPECT_TRUE(stats->BankRun());
    EXPECT_EQ(player->playerData.totalEnemyKill, storedKills + 7);
    EXPECT_FALSE(stats->CheckData());
}

TEST_F(RunRecordTest, SaveTakesTheSelectedCharacterAndTheLiveInventory) {
    PlayIntoDayTwo();
    // Empties the inventory without starting a new run, so the record made above no longer matches
    // what is owned. Finding just the Spear in the text shows that SaveData takes the inventory
    // from the item controller at the time of the call.
    items->NewGame();
    items->AddWeapon("Spear");
    stats->SaveData();
    const nlohmann::json json = StoredJson();
    EXPECT_EQ(json["itemIngame"]["lstOwnedWeapon"].size(), 1u);
    EXPECT_EQ(json["itemIngame"]["lstOwnedWeapon"][0]["ID"], "Spear");
    EXPECT_EQ(Record().itemIngame, items->itemIngames);
}

// One way to spoil a record. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The damage function gets its own copy of the good JSON and returns
// the text to store, which need not be JSON any more.
struct DamagedCase {
    const char* name;
    std::function<std::string(nlohmann::json)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase; without it a failure would print the struct as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// RunRecordTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DamagedRecordTest : public RunRecordTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecordTest, IsNoSavedRunAndItsTextIsKeptAside) {
    Relaunch();
    PlayIntoDayTwo();
    const std::string damaged = GetParam().damage(StoredJson());
    StoreRecord(damaged);
    // Occupies number 1, so the new copy has to take number 2.
    prefs().SetString(BackupKey(1), "an older damaged record");
    // The launch itself reads the record, so what it reports is the test's to check.
    world.log().Clear();
    Relaunch();

    EXPECT_FALSE(stats->CheckData());
    EXPECT_FALSE(stats->LoadData());
    EXPECT_EQ(stats->ingameData, nullptr);
    EXPECT_FALSE(prefs().HasKey(Constant::DATA_INGAME()));
    EXPECT_EQ(prefs().GetString(BackupKey(1), ""), "an older damaged record") << "never overwritten";
    EXPECT_EQ(prefs().GetString(BackupKey(2), ""), damaged);
    if (DebugCustom::ACTIVE) {
        EXPECT_TRUE(LoggedError(BackupKey(2)));
    }

    stats->StartGame();
    EXPECT_EQ(stats->CurrentCoin(), 300) << "a new run starts instead";
    EXPECT_EQ(stats->CurrentWave(), 0);
}

// The cases edit the record left by PlayIntoDayTwo. Its first 40 characters are an object without
// an end, and [1,2,3] parses but is an array; the cases after these two stay valid JSON objects
// and are wrong in one member.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordTest,
    ::testing::Values(DamagedCase{"NotJson", [](nlohmann::json json) { return json.dump().substr(0, 40); }},
                      DamagedCase{"NotAnObject", [](nlohmann::json) { return std::string("[1,2,3]"); }},
                      DamagedCase{"WrongMemberType",
                                  [](nlohmann::json json) {
                                      json["currentCoin"] = "lots";
                                      return json.dump();
                                  }},
                      DamagedCase{"UnknownCharacter",
                                  [](nlohmann::json json) {
                                      json["characterId"] = 99;
                                      return json.dump();
                                  }},
                      DamagedCase{"UnknownItem",
                                  [](nlohmann::json json) {
                                      // Item 0 stays valid: one unknown ID further down the list
                                      // refuses the whole record instead of dropping that item.
                                      json["itemIngame"]["lstOwnedItem"][1]["ID"] = "Golden_Toaster";
                                      return json.dump();
                                  }},
                      DamagedCase{"UnknownWeapon",
                                  [](nlohmann::json json) {
                                      json["itemIngame"]["lstOwnedWeapon"][0]["ID"] = "Laser_Sword";
                                      return json.dump();
                                  }},
                      DamagedCase{"UnknownLockedWeapon",
                                  [](nlohmann::json json) {
                                      json["itemIngame"]["lstLock"][0]["weaponLock"]["ID"] = "Laser_Sword";
                                      return json.dump();
                                  }},
                      DamagedCase{"EmptyLock",
                                  [](nlohmann::json json) {
                                      // The lock's itemLock is already null, so it now holds
                                      // neither an item nor a weapon.
                                      json["itemIngame"]["lstLock"][0]["weaponLock"] = nullptr;
                                      return json.dump();
                                  }},
                      DamagedCase{"TooManyStars",
                                  [](nlohmann::json json) {
                                      json["itemIngame"]["lstOwnedWeapon"][1]["stars"] = 9;
                                      return json.dump();
                                  }},
                      DamagedCase{"NoInventory",
                                  [](nlohmann::json json) {
                                      // A missing inventory counts as damage; it is not read as an
                                      // empty one.
                                      json.erase("itemIngame");
                                      return json.dump();
                                  }},
                      DamagedCase{"SkillOfNoStat",
                                  [](nlohmann::json json) {
                                      // The base stats are numbered 0 to 9, so 10 is the first
                                      // value that names none.
                                      json["skillIngame"]["lstOwnedSkill"][0]["attributeType"] = 10;
                                      return json.dump();
                                  }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
