/*
 * Checks the shipped spawn tables in two ways: that the days grow harder as intended, and that the
 * reader refuses damaged tables with an exact message. The first test uses the data already loaded
 * and boils each table down to a variety and an average pack size. The second reads the shipped
 * file as JSON, spoils one place at a time and passes it through the reader.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "data/AssetReader.h"
#include "data/DataSpawn.h"
#include "enemies/EnemyWorld.h"

namespace {

const std::string SHIPPED_DATA = std::string(MORVANE_SOURCE_ASSETS) + "/data";

nlohmann::json ShippedSpawns() {
    std::ifstream in(SHIPPED_DATA + "/spawns.json");
    return nlohmann::json::parse(in);
}

// The document goes through text again, so the reader meets it as it would a file. Enemies and
// waves come from the shipped data, since spawn tables are checked against both. The answer is
// empty when nothing is wrong.
std::string ReadSpawns(const nlohmann::json& document) {
    AssetReader reader("spawns.json");
    DataSpawn out;
    if (reader.LoadText(document.dump()))
        DataSpawn::Read(reader.Root(), ::Shipped().data.dataEnemy, ::Shipped().data.dataWave, out);
    return reader.Error();
}

struct TableShape {
    size_t kinds = 0;
    float meanPack = 0.0f;
};

// Counts each enemy once however many sets name it, and averages the pack size over the sets:
// packs of 1, 2 and 6 give 3. The table must have at least one set, because the total is divided
// by their number.
TableShape Shape(const WaveSpawnSet& table) {
    std::set<std::string> kinds;
    float total = 0.0f;
    for (const EnemySpawnSet& set : table.lstSpawnSet) {
        kinds.insert(set.enemy);
        total += static_cast<float>(set.packNumb);
    }
    return {kinds.size(), total / static_cast<float>(table.lstSpawnSet.size())};
}

TEST(EnemySpawnerDataTest, ShippedTablesGrowInVarietyAndPackSizeAndListEveryBoss) {
    const DataSpawn& spawns = ::Shipped().data.dataSpawn;
    ASSERT_EQ(spawns.lstWaveSpawnSet.size(), ::Shipped().data.dataWave.dicWaveConfig.size());
    EXPECT_GE(spawns.lstEndlessSpawnSet.size(), 3u);
    EXPECT_EQ(spawns.lstBoss.size(), ::Shipped().data.dataEnemy.BossCount());
    // Each day is compared with the one before, so the loop starts at the second. Variety may stay
    // level from one day to the next but must not drop; the message counts days from 1.
    for (size_t day = 1; day < spawns.lstWaveSpawnSet.size(); ++day) {
        const TableShape before = Shape(spawns.lstWaveSpawnSet[day - 1]);
        const TableShape now = Shape(spawns.lstWaveSpawnSet[day]);
        EXPECT_GE(now.kinds, before.kinds) << "day " << day + 1;
    }
    const TableShape first = Shape(spawns.lstWaveSpawnSet.front());
    const TableShape last = Shape(spawns.lstWaveSpawnSet.back());
    EXPECT_GT(last.kinds, first.kinds);
    EXPECT_GT(last.meanPack, 2.0f * first.meanPack);
    for (const WaveSpawnSet& endless : spawns.lstEndlessSpawnSet)
        EXPECT_GE(Shape(endless).meanPack, last.meanPack);
}

TEST(EnemySpawnerDataTest, RejectsTablesThatNameUnknownEnemiesOrMissADay) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    };
    const Case cases[] = {
        {"/lstWaveSpawnSet/3/lstSpawnSet/0/enemy", "Dragon",
         "spawns.json: /lstWaveSpawnSet/3/lstSpawnSet/0/enemy: unknown enemy \"Dragon\""},
        {"/lstEndlessSpawnSet/0/lstSpawnSet/1/packNumb", 0,
         "spawns.json: /lstEndlessSpawnSet/0/lstSpawnSet/1/packNumb: must be at least 1"},
        {"/lstWaveSpawnSet/0/lstSpawnSet", nlohmann::json::array(),
         "spawns.json: /lstWaveSpawnSet/0/lstSpawnSet: must not be empty"},
        {"/lstEndlessSpawnSet", nlohmann::json::array(),
         "spawns.json: /lstEndlessSpawnSet: must not be empty"},
        {"/lstBoss/0", "Dragon", "spawns.json: /lstBoss/0: unknown enemy \"Dragon\""},
        {"/markAnimInterval", 3, "spawns.json: /markAnimInterval: must not exceed markAnimTime"},
        {"/spawnOffset", 0, "spawns.json: /spawnOffset: must be greater than 0"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy of the shipped tables, so an error can only come
        // from the one value replaced.
        nlohmann::json doc = ShippedSpawns();
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const std::string error = ReadSpawns(doc);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.pointer << " gave: " << error;
    }
    nlohmann::json shortOfADay = ShippedSpawns();
    // Index 19 is the twentieth and last day, which leaves 19 tables for 20 wave days.
    shortOfADay["lstWaveSpawnSet"].erase(19);
    EXPECT_EQ(ReadSpawns(shortOfADay),
              "spawns.json: /lstWaveSpawnSet: expected one table per wave day (20), got 19");
    // The untouched file must read without error, which shows that the refusals above come from
    // the changes made to it.
    EXPECT_EQ(ReadSpawns(ShippedSpawns()), "");
}

}  // namespace
