#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "data/AssetReader.h"
#include "data/DataEnemy.h"
#include "enemies/EnemyWorld.h"

namespace {

const std::string SHIPPED_DATA = std::string(MORVANE_SOURCE_ASSETS) + "/data";

nlohmann::json ShippedJson(const std::string& file) {
    std::ifstream in(SHIPPED_DATA + "/" + file);
    return nlohmann::json::parse(in);
}

// Reads an enemies.json text; the error is empty when it loaded.
std::string ReadEnemies(const nlohmann::json& document, DataEnemy& out) {
    AssetReader reader("enemies.json");
    if (reader.LoadText(document.dump())) DataEnemy::Read(reader.Root(), out);
    return reader.Error();
}

nlohmann::json OneEnemy() {
    return nlohmann::json::parse(R"({"enemies": [{
        "id": "Slime", "moveType": "Chase", "radius": 0.3, "impactInterval": 1, "animFrameRate": 0.2,
        "flashTime": 0.1, "spriteViual": "a", "spriteFlash": "b",
        "enemyStats": {"Hp": 10, "Damage": 4, "MoveSpeed": 1.5, "ExpDrop": 1, "weight": 1}}]})");
}

TEST(DataEnemyTest, ShippedKindsCoverEveryMoveRuleWithTheirOwnSprites) {
    const DataEnemy& enemies = ShippedGameData().dataEnemy;
    EXPECT_GE(enemies.dicEnemy.Size(), 12u);

    const nlohmann::json sprites = ShippedJson("sprites.json");
    std::set<EMoveType> rules;
    std::set<std::string> looks;
    for (const auto& [id, enemy] : enemies.dicEnemy) {
        rules.insert(enemy.moveType);
        EXPECT_TRUE(sprites.contains(enemy.spriteViual)) << id << ": " << enemy.spriteViual;
        EXPECT_TRUE(sprites.contains(enemy.spriteFlash)) << id << ": " << enemy.spriteFlash;
        EXPECT_TRUE(looks.insert(enemy.spriteViual).second) << id << " shares its look";
        EXPECT_TRUE(enemy.enemyStats.Skills.empty()) << id;
    }
    EXPECT_EQ(rules.size(), 3u);
    for (const char* shared :
         {"enemy_hpbar_back", "enemy_hpbar_flash", "enemy_hpbar_fill", "enemy_spawn_mark"})
        EXPECT_TRUE(sprites.contains(shared)) << shared;
}

TEST(DataEnemyTest, ReadsAKindWithItsOptionalFields) {
    nlohmann::json doc = OneEnemy();
    doc["enemies"][0]["moveType"] = "ChaseEvade";
    doc["enemies"][0]["evadeRange"] = 3.5;
    doc["enemies"][0]["dontDropOnDie"] = true;
    doc["enemies"][0]["enemyStats"]["Skills"] =
        nlohmann::json::parse(R"([{"skillDamage": 6, "skillBulletSpeed": 4}])");
    DataEnemy data;
    ASSERT_EQ(ReadEnemies(doc, data), "");
    const EnemyDataConfig* slime = data.Find("Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->moveType, EMoveType::ChaseEvade);
    EXPECT_FLOAT_EQ(slime->evadeRange, 3.5f);
    EXPECT_TRUE(slime->dontDropOnDie);
    ASSERT_EQ(slime->enemyStats.Skills.size(), 1u);
    EXPECT_FLOAT_EQ(slime->enemyStats.Skills[0].skillBulletSpeed, 4.0f);
    EXPECT_EQ(data.Find("Bat"), nullptr);
}

TEST(DataEnemyTest, RejectsBrokenKindsWithThePathOfTheFault) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    };
    const Case cases[] = {
        {"/enemies/0/moveType", "Fly", "enemies.json: /enemies/0/moveType: unknown EMoveType \"Fly\""},
        {"/enemies/0/moveType", "ChaseEvade", "enemies.json: /enemies/0: missing field \"evadeRange\""},
        {"/enemies/0/enemyStats/weight", 0,
         "enemies.json: /enemies/0/enemyStats/weight: must be greater than 0"},
        {"/enemies/0/enemyStats/Hp", -1, "enemies.json: /enemies/0/enemyStats/Hp: must be greater than 0"},
        {"/enemies/0/impactInterval", 0, "enemies.json: /enemies/0/impactInterval: must be greater than 0"},
        {"/enemies/0/spriteFlash", "", "enemies.json: /enemies/0/spriteFlash: must not be empty"},
        {"/enemies/0/speed", 3, "enemies.json: /enemies/0/speed: unknown field"},
        {"/enemies/1", OneEnemy()["enemies"][0], "enemies.json: /enemies/1/id: duplicate id \"Slime\""},
        {"/enemies", nlohmann::json::array(), "enemies.json: /enemies: must not be empty"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = OneEnemy();
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        DataEnemy data;
        const std::string error = ReadEnemies(doc, data);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.pointer << " gave: " << error;
    }
}

}  // namespace
