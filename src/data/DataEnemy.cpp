#include "data/DataEnemy.h"

#include "data/JsonObject.h"

namespace {

void ReadSkills(const JsonValue& list, std::vector<SkillStats>& out) {
    if (list.IsMissing()) return;
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        SkillStats skill;
        skill.skillDamage = entry.Field("skillDamage").AsFloatAtLeast(0.0f);
        skill.skillBulletSpeed = entry.Field("skillBulletSpeed").AsFloatAtLeast(0.0f);
        entry.RejectUnknownFields();
        out.push_back(skill);
    }
}

EnemyStats ReadStats(const JsonValue& value) {
    JsonObject object = value.AsObject();
    EnemyStats stats;
    stats.Hp = object.Field("Hp").AsPositiveFloat(1.0f);
    stats.Damage = object.Field("Damage").AsFloatAtLeast(0.0f);
    stats.MoveSpeed = object.Field("MoveSpeed").AsFloatAtLeast(0.0f);
    stats.ExpDrop = object.Field("ExpDrop").AsIntAtLeast(0);
    stats.ChanceToDrop = object.Optional("ChanceToDrop").AsIntAtLeast(0);
    // Push-back divides by the mass.
    stats.weight = object.Field("weight").AsPositiveFloat(1.0f);
    ReadSkills(object.Optional("Skills"), stats.Skills);
    object.RejectUnknownFields();
    return stats;
}

EnemyDataConfig ReadEnemy(JsonObject& entry) {
    EnemyDataConfig enemy;
    enemy.id = entry.Field("id").AsNonEmptyString();
    enemy.moveType = entry.Field("moveType").AsEnum<EMoveType>();
    // Without a range a ChaseEvade enemy would flee from any distance and never come near.
    const bool evades = enemy.moveType == EMoveType::ChaseEvade;
    const JsonValue evade = evades ? entry.Field("evadeRange") : entry.Optional("evadeRange");
    enemy.evadeRange = evades ? evade.AsPositiveFloat() : evade.AsFloatAtLeast(0.0f);
    enemy.radius = entry.Field("radius").AsPositiveFloat(enemy.radius);
    enemy.impactInterval = entry.Field("impactInterval").AsPositiveFloat(enemy.impactInterval);
    enemy.dontDropOnDie = entry.Optional("dontDropOnDie").AsBool(false);
    enemy.animFrameRate = entry.Field("animFrameRate").AsPositiveFloat(enemy.animFrameRate);
    enemy.flashTime = entry.Field("flashTime").AsPositiveFloat(enemy.flashTime);
    enemy.spriteViual = entry.Field("spriteViual").AsNonEmptyString();
    enemy.spriteFlash = entry.Field("spriteFlash").AsNonEmptyString();
    enemy.enemyStats = ReadStats(entry.Field("enemyStats"));
    entry.RejectUnknownFields();
    return enemy;
}

}  // namespace

void DataEnemy::Read(const JsonValue& root, DataEnemy& out) {
    JsonObject file = root.AsObject();
    const JsonValue list = file.Field("enemies");
    const size_t count = list.ArraySize();
    if (count == 0 && !list.IsMissing() && list.FileOk()) list.Fail("must not be empty");
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        EnemyDataConfig enemy = ReadEnemy(entry);
        if (!list.FileOk()) break;
        const std::string id = enemy.id;
        if (!out.dicEnemy.Add(id, std::move(enemy))) entry.Field("id").Fail("duplicate id \"" + id + "\"");
    }
    file.RejectUnknownFields();
}
