#pragma once

#include "data/EnemySkillConfig.h"
#include "data/JsonValue.h"

class DataEnemy;
struct DataSprite;

// Reads the attack skills of an enemy kind: the common fields, then the fields of the skill's own kind
// (any other field is unknown for it), and checks the names they give once the whole file is read.
class EnemySkillReader {
public:
    static EnemySkillConfig Read(const JsonValue& value);
    // Every template a skill names must exist: enemy kinds, bullets, zones and ropes in enemies.json,
    // effects in the sprite catalogue.
    static void CheckReferences(const JsonValue& value, const EnemySkillConfig& skill,
                                const DataEnemy& enemies, const DataSprite& sprites);
};
