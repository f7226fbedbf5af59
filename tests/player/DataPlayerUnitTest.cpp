/*
 * Checks the player tuning file in two ways: the shipped data must hold the expected arms, ranges
 * and sprites, and a damaged copy must be refused with a message naming the file and the field.
 * Damaged copies are made by editing the shipped text in memory, so each case differs from valid
 * data in one place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/AssetReader.h"
#include "data/DataPlayerUnit.h"
#include "player/FightFixture.h"

namespace {

std::string ReadError(const std::string& text) {
    AssetReader reader("player.json");
    DataPlayerUnit unit;
    // Text that fails to load is never read as tuning; the error then comes from the loading step.
    if (reader.LoadText(text)) DataPlayerUnit::Read(reader.Root(), unit);
    return reader.Error();
}

// Replaces only the first occurrence. If the shipped file no longer contains the searched text,
// the test fails here and the text comes back unchanged.
std::string ShippedWith(const std::string& from, const std::string& to) {
    std::string text = "";
    std::string assetDir;
    std::string error;
    EXPECT_TRUE(AssetPaths::Resolve("", assetDir, error)) << error;
    std::ifstream file(AssetPaths::DataDir(assetDir) + "/player.json");
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DataPlayerUnitTest, ShippedTuningHasSixArmsAndEveryRole) {
    const DataPlayerUnit& unit = Shipped().data.dataPlayerUnit;
    EXPECT_EQ(unit.arms.size(), DataPlayerUnit::MAX_ARMS);
    EXPECT_FLOAT_EQ(unit.rangeRatio, 100.0f);
    EXPECT_FLOAT_EQ(unit.MaxRangeCheck, 5.0f);
    for (const char* role : {"hpBarFill", "joystickBase", "graveStone", "shield"}) {
        EXPECT_FALSE(unit.Sprite(role).empty()) << role;
    }
    EXPECT_EQ(unit.bulletSprite.size(), WeaponTemplate::RANGE_BEHAVIOURS.size());
}

TEST(DataPlayerUnitTest, BrokenTuningIsReportedWithItsPath) {
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    for (const Case& c : {
             // One case for each kind of rule: a lower bound, a list size (a seventh arm), a
             // point's shape, a sprite missing for a weapon, and a misspelled field name.
             Case{"\"baseMoveSpeed\": 3.5", "\"baseMoveSpeed\": 0",
                  "player.json: /baseMoveSpeed: must be greater than 0"},
             Case{"{\"angle\": 30, \"reach\": 0.55},",
                  "{\"angle\": 30, \"reach\": 0.55}, {\"angle\": 0, \"reach\": 1},",
                  "player.json: /arms: must hold 1 to 6 arms"},
             Case{"\"rest\": [360, 1050]", "\"rest\": [360]",
                  "player.json: /joystick/rest: must be a point [x, y]"},
             Case{"\"BowWeapon\": \"bullet_arrow\", ", "",
                  "player.json: /bulletSprite: missing sprite for BowWeapon"},
             Case{"\"uiMoveSpeed\"", "\"uiMoveSped\"", "player.json: /: missing field \"uiMoveSpeed\""},
         }) {
        // Searching backwards from position 0 can match only at the start, so this accepts an
        // error that begins with the message.
        EXPECT_EQ(ReadError(ShippedWith(c.from, c.to)).rfind(c.message, 0), 0u)
            << ReadError(ShippedWith(c.from, c.to));
    }
}

}  // namespace
