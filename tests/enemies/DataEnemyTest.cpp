/*
 * Exercises the reading of enemy data, first on the data the game ships with and then on small
 * JSON documents built in code. The builder functions return a valid document, a test changes a
 * field or two, and ReadEnemies passes it through AssetReader and DataEnemy::Read and hands back
 * the error text. An empty error means the document loaded, so the tests of good input assert that
 * before they look at the result. The rejection tests break one thing per case in a new document
 * and compare the error, which begins with the file name and the JSON path of the fault.
 */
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

// Parses the raw file instead of going through the game's loader, so names can be checked against
// what is really on disk. A missing file leaves the stream empty, which makes parse throw and
// fails the calling test.
nlohmann::json ShippedJson(const std::string& file) {
    std::ifstream in(SHIPPED_DATA + "/" + file);
    return nlohmann::json::parse(in);
}

// Reads an enemies.json text; the error is empty when it loaded.
std::string ReadEnemies(const nlohmann::json& document, DataEnemy& out) {
    // The name given here is the prefix of the expected messages below; changing it breaks the
    // rejection tables.
    AssetReader reader("enemies.json", ::Shipped().texts.get());
    // Read runs only when the text parsed. Faults from either step end up in the reader, which is
    // why its error is the single result. Sprites are resolved against the shipped set.
    if (reader.LoadText(document.dump())) DataEnemy::Read(reader.Root(), ::Shipped().data.dataSprite, out);
    return reader.Error();
}

// Smallest document that loads. It leaves out evadeRange, which a Chase kind does not need; the
// ChaseEvade case further down relies on that gap to get its missing-field error. The key
// spriteViual is spelled as the reader expects it.
nlohmann::json OneEnemy() {
    return nlohmann::json::parse(R"({"enemies": [{
        "id": "Slime", "moveType": "Chase", "radius": 0.3, "impactInterval": 1, "animFrameRate": 0.2,
        "flashTime": 0.1, "spriteViual": "a", "spriteFlash": "b",
        "enemyStats": {"Hp": 10, "Damage": 4, "MoveSpeed": 1.5, "ExpDrop": 1, "weight": 1}}]})");
}

// A shooter and a boss that charges, with the bullets and zone they use.
nlohmann::json ArmedEnemies() {
    // Builds on the Slime of OneEnemy, so the shooter stays at /enemies/0, the path the rejection
    // cases use.
    nlohmann::json doc = OneEnemy();
    // Orbit sets piecring and Spit does not. The boss needs a piercing bullet for
    // aroundBulletPrefabs, so pointing that field at Spit gives the case for a non-piercing
    // bullet.
    doc["enemyBullets"] = nlohmann::json::parse(R"([{"id": "Spit", "sprite": "s", "radius": 0.1},
        {"id": "Orbit", "sprite": "o", "radius": 0.2, "piecring": true, "stay": true}])");
    doc["enemyZones"] = nlohmann::json::parse(R"([{"id": "Cut", "boxSize": [2, 0.5], "fx": "fx_hit_spark",
        "outlineSprite": "l", "markerSprite": "m"}])");
    doc["enemies"][0]["skills"] = nlohmann::json::parse(
        R"([{"type": "EnemyShotToPlayerSkill", "bulletPrefabs": "Spit", "interval": 2, "randomAngle": 10}])");
    // One row of numbers for the one skill above: row i belongs to skill i, and the reader refuses
    // lists of different lengths.
    doc["enemies"][0]["enemyStats"]["Skills"] = nlohmann::json::parse(R"([{"skillDamage": 6, "skillBulletSpeed": 4}])");
    doc["bosses"] = nlohmann::json::parse(R"([{"id": "Big", "name": "boss_king_name", "moveType": "Chase",
        "radius": 0.9, "impactInterval": 1, "animFrameRate": 0.3, "flashTime": 0.1, "spriteViual": "c",
        "spriteFlash": "d", "enemyStats": {"Hp": 500, "Damage": 20, "MoveSpeed": 1, "ExpDrop": 30, "weight": 9,
        "Skills": [{"skillDamage": 10, "skillBulletSpeed": 5}]},
        "skills": [{"type": "PredatorSkill", "detectRange": 10, "chargeCurve": "OutQuad", "chargeSpeed": 9,
        "chargeRange": 6, "bulletPrefabs": "Spit", "aroundBulletPrefabs": "Orbit", "aroundBulletNumb": 4,
        "bulletDistance": 1, "rotateSpeed": 90}]}])");
    return doc;
}

// Works on the data as loaded by the game, so a failure here points at the shipped files or at a
// new enum value that no enemy uses yet.
TEST(DataEnemyTest, ShippedKindsCoverEveryMoveRuleAndEverySkillWithTheirOwnSprites) {
    const DataEnemy& enemies = ::Shipped().data.dataEnemy;
    // Lower bounds, so adding kinds does not break the test while losing some does.
    EXPECT_GE(enemies.EnemyCount(), 24u);
    EXPECT_GE(enemies.BossCount(), 6u);
    // Ordinary kinds carry every ordinary skill, and the bosses every boss skill.
    std::set<EEnemySkill> ordinary;
    std::set<EEnemySkill> boss;
    for (const auto& [id, enemy] : enemies.dicEnemy) {
        // Each skill type is filed by who carries it. A boss skill found on an ordinary enemy
        // lands in the ordinary set and does not count as covered below.
        for (const EnemySkillConfig& skill : enemy.skills) (enemy.isBoss ? boss : ordinary).insert(skill.type);
        if (enemy.isBoss) {
            EXPECT_FALSE(enemy.bossName.empty()) << id;
        }
    }
    for (int kind = 0; kind < EnumCount<EEnemySkill>(); ++kind) {
        const auto skill = static_cast<EEnemySkill>(kind);
        // Depends on the order of the enum: PredatorSkill and everything after it count as boss
        // skills. An ordinary skill added behind it would be looked for among the bosses.
        const bool bossSkill = skill >= EEnemySkill::PredatorSkill;
        EXPECT_TRUE((bossSkill ? boss : ordinary).contains(skill)) << EnumName(skill);
    }

    const nlohmann::json sprites = ShippedJson("sprites.json");
    std::set<EMoveType> rules;
    std::set<std::string> looks;
    for (const auto& [id, enemy] : enemies.dicEnemy) {
        rules.insert(enemy.moveType);
        EXPECT_TRUE(sprites.contains(enemy.spriteViual)) << id << ": " << enemy.spriteViual;
        EXPECT_TRUE(sprites.contains(enemy.spriteFlash)) << id << ": " << enemy.spriteFlash;
        // insert reports false in second when the sprite name is already in the set, so the second
        // kind with the same look fails and is named.
        EXPECT_TRUE(looks.insert(enemy.spriteViual).second) << id << " shares its look";
        EXPECT_EQ(enemy.enemyStats.Skills.size(), enemy.skills.size()) << id;
    }
    // The set holds distinct rules, so this needs three different ones in use among the shipped
    // kinds; the number has to follow if a rule is added.
    EXPECT_EQ(rules.size(), 3u);
    // These names belong to no single kind, so the loop over the enemies would not notice them
    // missing.
    for (const char* shared :
         {"enemy_hpbar_back", "enemy_hpbar_flash", "enemy_hpbar_fill", "enemy_spawn_mark"})
        EXPECT_TRUE(sprites.contains(shared)) << shared;
}

TEST(DataEnemyTest, ReadsAKindWithItsOptionalFields) {
    nlohmann::json doc = OneEnemy();
    doc["enemies"][0]["moveType"] = "ChaseEvade";
    // Required as soon as the rule is ChaseEvade, so the two edits belong together.
    doc["enemies"][0]["evadeRange"] = 3.5;
    doc["enemies"][0]["dontDropOnDie"] = true;
    DataEnemy data;
    ASSERT_EQ(ReadEnemies(doc, data), "");
    const EnemyDataConfig* slime = data.Find("Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->moveType, EMoveType::ChaseEvade);
    EXPECT_FLOAT_EQ(slime->evadeRange, 3.5f);
    EXPECT_TRUE(slime->dontDropOnDie);
    // An id that was not read gives null and not a default entry, so callers have to test the
    // pointer.
    EXPECT_EQ(data.Find("Bat"), nullptr);
}

TEST(DataEnemyTest, ReadsSkillsBulletsZonesAndBosses) {
    DataEnemy data;
    ASSERT_EQ(ReadEnemies(ArmedEnemies(), data), "");
    const EnemyDataConfig* slime = data.Find("Slime");
    ASSERT_NE(slime, nullptr);
    ASSERT_EQ(slime->skills.size(), 1u);
    EXPECT_EQ(slime->skills[0].type, EEnemySkill::EnemyShotToPlayerSkill);
    EXPECT_FLOAT_EQ(slime->skills[0].interval, 2.0f);
    EXPECT_FLOAT_EQ(slime->skills[0].randomAngle, 10.0f);
    // Row 0 of the numbers pairs with skill 0 checked above.
    EXPECT_FLOAT_EQ(slime->enemyStats.Skills[0].skillBulletSpeed, 4.0f);
    EXPECT_FALSE(slime->isBoss);
    const EnemyDataConfig* boss = data.Find("Big");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->bossName, "boss_king_name");
    EXPECT_EQ(boss->skills[0].chargeCurve, Ease::OutQuad);
    // Slime and Big are both reachable through Find, yet each is counted once: EnemyCount leaves
    // the boss out.
    EXPECT_EQ(data.EnemyCount(), 1u);
    EXPECT_EQ(data.BossCount(), 1u);
    // One EnemyShotToPlayerSkill on Slime and one PredatorSkill on Big make two.
    EXPECT_EQ(data.SkillKindCount(), 2u);
    ASSERT_NE(data.dicEnemyZone.Find("Cut"), nullptr);
    // The document gives Cut a boxSize and no circle field, and it reads as a box.
    EXPECT_FALSE(data.dicEnemyZone.Find("Cut")->circle);
    EXPECT_TRUE(data.dicEnemyBullet.Find("Orbit")->stay);
}

// Checks unknown names, numbers out of range, fields of another skill type and mismatched lists on
// the armed document.
TEST(DataEnemyTest, RejectsBrokenSkillsWithThePathOfTheFault) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    };
    // Some cases lean on what the base document holds. chargeSpeed is fine on the boss but unknown
    // on the shooter, since the accepted fields depend on the skill type. minInterval 6 fails
    // although no maxInterval is written, because it is compared with the value used in its
    // absence. Adding /skills/1 makes two skills against one row of numbers.
    const Case cases[] = {
        {"/enemies/0/skills/0/bulletPrefabs", "Nope",
         "enemies.json: /enemies/0/skills/0/bulletPrefabs: unknown enemy bullet \"Nope\""},
        {"/enemies/0/skills/0/type", "Fireball", "enemies.json: /enemies/0/skills/0/type: unknown EEnemySkill"},
        {"/enemies/0/skills/0/interval", 0, "enemies.json: /enemies/0/skills/0/interval: must be greater than 0"},
        {"/enemies/0/skills/0/interval", -2, "enemies.json: /enemies/0/skills/0/interval: must be greater than 0"},
        {"/enemies/0/skills/0/minInterval", 6,
         "enemies.json: /enemies/0/skills/0/minInterval: must not exceed maxInterval"},
        {"/enemies/0/skills/0/chargeSpeed", 5, "enemies.json: /enemies/0/skills/0/chargeSpeed: unknown field"},
        {"/enemies/0/skills/0/randomAngle", -5, "enemies.json: /enemies/0/skills/0/randomAngle: must be at least 0"},
        {"/enemies/0/skills/1", nlohmann::json::parse(R"({"type": "EnemyEggSpawn", "enemyPrefabs": "Slime"})"),
         "enemies.json: /enemies/0/skills: expected 1 skills to match enemyStats/Skills, got 2"},
        {"/bosses/0/skills/0/chargeSpeed", -1, "enemies.json: /bosses/0/skills/0/chargeSpeed: must be greater than 0"},
        {"/bosses/0/skills/0/detectRange", 0, "enemies.json: /bosses/0/skills/0/detectRange: must be greater than 0"},
        {"/bosses/0/skills/0/chargeCurve", "Wobbly", "enemies.json: /bosses/0/skills/0/chargeCurve: unknown easing"},
        {"/bosses/0/skills/0/aroundBulletPrefabs", "Spit",
         "enemies.json: /bosses/0/skills/0/aroundBulletPrefabs: must name a piercing bullet"},
        {"/bosses/0/name", "", "enemies.json: /bosses/0/name: must not be empty"},
        {"/enemyZones/0/boxSize", nlohmann::json::array({2}), "enemies.json: /enemyZones/0/boxSize: expected"},
        {"/enemyZones/0/fx", "fx_nothing", "enemies.json: /enemyZones/0/fx: unknown effect \"fx_nothing\""},
        {"/enemyBullets/0/radius", -0.1, "enemies.json: /enemyBullets/0/radius: must be greater than 0"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = ArmedEnemies();
        // On a non-const document this creates what the pointer names when it is absent: a new key
        // such as minInterval, or a new last element such as /skills/1. Cases can therefore add as
        // well as replace.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        DataEnemy data;
        const std::string error = ReadEnemies(doc, data);
        // rfind starting at 0 finds the text only at the very beginning, so this is a prefix test.
        // Expected texts may stop early, as "boxSize: expected" does, and leave the rest of the
        // wording free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.pointer << " gave: " << error;
    }
    nlohmann::json unknownMinion = ArmedEnemies();
    // Replaces the whole skill, keeping the count at one so that the length check passes and the
    // unknown minion is the only fault. Here the full message is compared, not just its start.
    unknownMinion["enemies"][0]["skills"][0] = nlohmann::json::parse(R"({"type": "EnemySpawnerSkill",
        "enemyPrefabs": "Ghoul", "packNumb": 3})");
    DataEnemy data;
    EXPECT_EQ(ReadEnemies(unknownMinion, data),
              "enemies.json: /enemies/0/skills/0/enemyPrefabs: unknown enemy \"Ghoul\"");
}

// Same scheme on the plain document, for the fields every kind has.
TEST(DataEnemyTest, RejectsBrokenKindsWithThePathOfTheFault) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    };
    // The ChaseEvade case is a valid rule that fails for the evadeRange it now lacks, so its path
    // names the enemy and not the field. The /enemies/1 case appends a copy of Slime, and the
    // second holder of the id is the one reported.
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
