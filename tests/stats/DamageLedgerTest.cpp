/*
 * Checks the ledger that credits damage, crits and kills to weapons, for the current day and for
 * the whole run. A day begins with the list of mounted weapons, which gives each one a row by
 * position; hits are then counted against the row looked up for the weapon. Between days the
 * inventory may be reordered, merged or sold, and run figures must follow the weapon or move to
 * the retired row, so that the run total never loses anything. The last tests take the figures
 * through a saved record and back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/WeaponConfig.h"
#include "stats/DamageLedger.h"
#include "stats/IngameData.h"

namespace {

// Each call makes a separate instance. Two weapons with the same ID and stars are still different
// weapons to the ledger, which the merge test relies on.
std::shared_ptr<WeaponConfig> Weapon(const std::string& id, int32_t stars = 0) {
    auto weapon = std::make_shared<WeaponConfig>();
    weapon->ID = id;
    weapon->stars = stars;
    return weapon;
}

class DamageLedgerTest : public ::testing::Test {
protected:
    void Hit(const std::shared_ptr<WeaponConfig>& weapon, float dealt, bool crit = false, bool killed = false) {
        // The row is looked up for every hit, because the start of a day can move a weapon to
        // another row.
        ledger.Count(ledger.SourceOf(*weapon), dealt, crit, killed);
    }
    double Run(const std::shared_ptr<WeaponConfig>& weapon) const {
        const DamageLedger::Row* row = ledger.RowOf(weapon);
        // A weapon without a row gives -1, which cannot be mistaken for one that has a row and has
        // dealt nothing.
        return row != nullptr ? row->run.damage : -1.0;
    }

    DamageLedger ledger;
    std::shared_ptr<WeaponConfig> sword = Weapon("Wooden_Sword");
    std::shared_ptr<WeaponConfig> bow = Weapon("Short_Bow");
    std::shared_ptr<WeaponConfig> dagger = Weapon("Dagger");
};

TEST_F(DamageLedgerTest, AHitCountsForTheDayAndTheRunAndANewDayClearsOnlyTheDay) {
    ledger.BeginDay({sword, bow});
    Hit(sword, 10.0f, true, false);
    Hit(sword, 4.0f, false, true);
    Hit(bow, 3.0f);
    const DamageLedger::Row& row = ledger.RowAt(ledger.SourceOf(*sword).row);
    EXPECT_DOUBLE_EQ(row.day.damage, 14.0);
    EXPECT_EQ(row.day.hits, 2);
    EXPECT_EQ(row.day.crits, 1);
    EXPECT_EQ(row.day.kills, 1);
    // 10 and 4 from the sword plus 3 from the bow.
    EXPECT_DOUBLE_EQ(ledger.DayTotal(), 17.0);

    ledger.BeginDay({sword, bow});
    Hit(bow, 2.0f);
    // Fetched again and not reused from above, since a new day may lay the rows out afresh.
    const DamageLedger::Row& again = ledger.RowAt(ledger.SourceOf(*sword).row);
    EXPECT_DOUBLE_EQ(again.day.damage, 0.0);
    EXPECT_DOUBLE_EQ(again.run.damage, 14.0);
    EXPECT_EQ(again.run.kills, 1);
    EXPECT_DOUBLE_EQ(ledger.DayTotal(), 2.0);
    // The first day's 17 plus the second day's 2, although the day total has started again from
    // zero.
    EXPECT_DOUBLE_EQ(ledger.RunTotal(), 19.0);
}

TEST_F(DamageLedgerTest, AWeaponKeepsItsFiguresWhenTheInventoryOrderChanges) {
    ledger.BeginDay({sword, bow});
    Hit(sword, 10.0f);
    Hit(bow, 1.0f);
    ledger.BeginDay({bow, sword});
    // Rows follow the new order of the list, so the earlier figures have to move along with their
    // weapons.
    EXPECT_EQ(ledger.SourceOf(*bow).row, 0);
    EXPECT_EQ(ledger.SourceOf(*sword).row, 1);
    EXPECT_DOUBLE_EQ(Run(sword), 10.0);
    EXPECT_DOUBLE_EQ(Run(bow), 1.0);
}

// A merge or a purchase into a full inventory replaces the kept copy by a new instance with a star more.
TEST_F(DamageLedgerTest, AMergeAddsBothHalvesIntoTheUpgradedWeapon) {
    auto twin = Weapon("Wooden_Sword");
    ledger.BeginDay({sword, bow, twin});
    Hit(sword, 10.0f, false, true);
    Hit(twin, 5.0f, false, true);
    auto upgraded = Weapon("Wooden_Sword", 1);
    // Must come before the next day begins. Otherwise both old instances would just be missing
    // from the new list, and their figures would end up in the retired row.
    ledger.Replace(sword, upgraded, twin);
    ledger.BeginDay({upgraded, bow});
    // 10 from the kept sword and 5 from its twin; the two kills are added up in the same way.
    EXPECT_DOUBLE_EQ(Run(upgraded), 15.0);
    EXPECT_EQ(ledger.RowOf(upgraded)->run.kills, 2);
    EXPECT_DOUBLE_EQ(ledger.RowAt(DamageSource::RETIRED).run.damage, 0.0) << "nothing was sold";
    EXPECT_DOUBLE_EQ(ledger.RunTotal(), 15.0);

    auto upgradedAgain = Weapon("Wooden_Sword", 2);
    // No second half this time: the figures only pass from the old instance to the new one.
    ledger.Replace(upgraded, upgradedAgain, nullptr);
    EXPECT_DOUBLE_EQ(Run(upgradedAgain), 15.0);
}

TEST_F(DamageLedgerTest, SoldOrVanishedWeaponsKeepTheirRunFiguresInTheRetiredRow) {
    ledger.BeginDay({sword, bow, dagger});
    Hit(sword, 10.0f);
    Hit(bow, 4.0f);
    Hit(dagger, 1.0f);
    // Takes effect at once: the sword loses its row before the next day begins.
    ledger.Retire(sword);
    EXPECT_EQ(ledger.RowOf(sword), nullptr);
    ledger.BeginDay({dagger});
    // 10 from the sword retired by hand and 4 from the bow that is missing from the new list.
    EXPECT_DOUBLE_EQ(ledger.RowAt(DamageSource::RETIRED).run.damage, 14.0)
        << "the sold sword, and the bow that left the inventory without a word";
    EXPECT_DOUBLE_EQ(Run(dagger), 1.0);
    EXPECT_DOUBLE_EQ(ledger.RunTotal(), 15.0);
}

TEST_F(DamageLedgerTest, SharedAndUnknownSourcesHaveRowsOfTheirOwn) {
    ledger.BeginDay({sword});
    ledger.Count(DamageSource::Shared(DamageSource::BURNING), 2.5f, false, false);
    ledger.Count(DamageSource{}, 1.0f, false, false);
    ledger.Count(DamageSource{200}, 1.0f, false, false);
    ledger.Count(ledger.SourceOf(*bow), 1.0f, false, false);
    EXPECT_DOUBLE_EQ(ledger.RowAt(DamageSource::BURNING).day.damage, 2.5);
    // The three hits of 1 above all fall back to this row, so damage without a usable source still
    // counts in the totals.
    EXPECT_DOUBLE_EQ(ledger.RowAt(DamageSource::UNKNOWN).day.damage, 3.0)
        << "no source, a row out of range and a weapon that is not mounted";
    EXPECT_DOUBLE_EQ(Run(sword), 0.0);
}

TEST_F(DamageLedgerTest, TheRunFiguresSurviveTheRecordAndFindTheFreshWeaponsByPosition) {
    auto record = std::make_unique<IngameData>();
    record->itemIngame = std::make_shared<ItemIngame>();
    // The inventory order differs on purpose from the order in which the day began. The figures
    // have to be saved in inventory order, because position is what matches them to weapons after
    // loading.
    record->itemIngame->lstOwnedWeapon = {bow, sword};
    record->damageLedger.BeginDay({sword, bow});
    record->damageLedger.Count(record->damageLedger.SourceOf(*sword), 10.0f, true, true);
    record->damageLedger.Count(record->damageLedger.SourceOf(*bow), 3.0f, false, false);
    record->damageLedger.Count(DamageSource::Shared(DamageSource::CHAIN), 2.0f, false, false);
    const nlohmann::json json = ToJson(*record);

    IngameData loaded;
    FromJson(json, loaded, {});
    auto freshBow = Weapon("Short_Bow");
    auto freshSword = Weapon("Wooden_Sword");
    // Loaded weapons are new instances, so they cannot be recognised by identity. The first day
    // after loading hands the saved figures out by position: the bow first, then the sword.
    loaded.damageLedger.BeginDay({freshBow, freshSword});
    const DamageLedger& restored = loaded.damageLedger;
    ASSERT_NE(restored.RowOf(freshSword), nullptr);
    EXPECT_DOUBLE_EQ(restored.RowOf(freshSword)->run.damage, 10.0);
    EXPECT_EQ(restored.RowOf(freshSword)->run.crits, 1);
    EXPECT_EQ(restored.RowOf(freshSword)->run.kills, 1);
    EXPECT_DOUBLE_EQ(restored.RowOf(freshBow)->run.damage, 3.0);
    EXPECT_DOUBLE_EQ(restored.RowAt(DamageSource::CHAIN).run.damage, 2.0);
    EXPECT_DOUBLE_EQ(restored.RowOf(freshSword)->day.damage, 0.0) << "the day is replayed from its start";
}

TEST_F(DamageLedgerTest, RecordsWithoutOrWithDamagedFiguresLoadEmpty) {
    // In turn: no figures at all, a null in their place, and values of the wrong type in both
    // lists.
    const std::vector<std::string> records = {
        R"({"currentCoin": 40})",
        R"({"currentCoin": 40, "damageLedger": null})",
        R"({"currentCoin": 40, "damageLedger": {"lstWeapon": [{"damage": "many"}], "lstShared": 3}})",
    };
    for (const std::string& text : records) {
        IngameData loaded;
        std::vector<std::string> issues;
        FromJson(nlohmann::json::parse(text), loaded, [&issues](const std::string& m) { issues.push_back(m); });
        // Damaged figures must not spoil the rest of the record, so the coins still have to load.
        EXPECT_EQ(loaded.currentCoin, 40) << text;
        // Beginning a day is when restored figures would be handed to weapons, so the total is
        // checked only after it.
        loaded.damageLedger.BeginDay({sword});
        EXPECT_DOUBLE_EQ(loaded.damageLedger.RunTotal(), 0.0) << text;
    }
}

}  // namespace
