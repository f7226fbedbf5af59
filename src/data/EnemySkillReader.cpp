#include "data/EnemySkillReader.h"

#include <string>

#include "data/DataEnemy.h"
#include "data/DataSpawn.h"
#include "data/DataSprite.h"
#include "data/JsonObject.h"
#include "platform/Easing.h"

namespace {

Ease ReadEase(const JsonValue& value) {
    const std::string name = value.AsNonEmptyString();
    if (!value.IsString()) return Ease::Linear;
    const std::optional<Ease> ease = Easing::FromName(name);
    if (!ease) value.Fail("unknown easing \"" + name + "\"");
    return ease.value_or(Ease::Linear);
}

void ReadCommon(JsonObject& entry, EnemySkillConfig& skill) {
    skill.ignorePushBack = entry.Optional("ignorePushBack").AsBool(false);
    skill.randomInterval = entry.Optional("randomInterval").AsBool(false);
    skill.interval = entry.Optional("interval").AsPositiveFloat(skill.interval);
    const JsonValue minInterval = entry.Optional("minInterval");
    skill.minInterval = minInterval.AsPositiveFloat(skill.minInterval);
    skill.maxInterval = entry.Optional("maxInterval").AsPositiveFloat(skill.maxInterval);
    if (minInterval.FileOk() && skill.maxInterval < skill.minInterval)
        minInterval.Fail("must not exceed maxInterval");
    skill.skillPlayTime = entry.Optional("skillPlayTime").AsFloatAtLeast(0.0f, skill.skillPlayTime);
}

// Skills that wait for the player to step into their circle cannot do without one.
void ReadDetection(JsonObject& entry, EnemySkillConfig& skill) {
    skill.detectRange = entry.Field("detectRange").AsPositiveFloat(1.0f);
}

void ReadCharge(JsonObject& entry, EnemySkillConfig& skill) {
    ReadDetection(entry, skill);
    skill.chargeCurve = ReadEase(entry.Field("chargeCurve"));
    skill.chargeSpeed = entry.Field("chargeSpeed").AsPositiveFloat(1.0f);
    skill.chargeRange = entry.Field("chargeRange").AsPositiveFloat(1.0f);
}

void ReadRing(JsonObject& entry, EnemySkillConfig& skill) {
    skill.bulletPrefabs = entry.Field("bulletPrefabs").AsNonEmptyString();
    skill.bulletNumb = entry.Field("bulletNumb").AsIntAtLeast(1, 1);
}

void ReadSpawnSets(const JsonValue& list, EnemySkillConfig& skill) {
    const size_t count = list.ArraySize();
    if (count == 0 && !list.IsMissing() && list.FileOk()) list.Fail("must not be empty");
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject set = list.At(i).AsObject();
        SpawnSet spawn;
        spawn.enemy = set.Field("enemy").AsNonEmptyString();
        spawn.enemyCount = set.Field("enemyCount").AsIntAtLeast(1, 1);
        set.RejectUnknownFields();
        skill.lstSpawnSet.push_back(std::move(spawn));
    }
}

void ReadOwnFields(JsonObject& entry, EnemySkillConfig& skill) {
    switch (skill.type) {
        case EEnemySkill::EnemyShotToPlayerSkill:
            skill.bulletPrefabs = entry.Field("bulletPrefabs").AsNonEmptyString();
            skill.randomAngle = entry.Optional("randomAngle").AsFloatAtLeast(0.0f);
            break;
        case EEnemySkill::EnemyChargeSkill:
            ReadCharge(entry, skill);
            break;
        case EEnemySkill::EnemySlasherSkill:
        case EEnemySkill::EnemyVSlashSkill:
            ReadDetection(entry, skill);
            skill.slashPrefabs = entry.Field("slashPrefabs").AsNonEmptyString();
            break;
        case EEnemySkill::EnemySpeedIncreaseSkill:
            break;
        case EEnemySkill::EnemyTeleportSkill:
            skill.cooldown = entry.Optional("cooldown").AsPositiveFloat(skill.cooldown);
            skill.DistanceTele = entry.Optional("DistanceTele").AsPositiveFloat(skill.DistanceTele);
            skill.smokeFx = entry.Field("smokeFx").AsNonEmptyString();
            break;
        case EEnemySkill::EnemySpawnerSkill:
            skill.enemyPrefabs = entry.Field("enemyPrefabs").AsNonEmptyString();
            skill.packNumb = entry.Field("packNumb").AsIntInRange(1, DataSpawn::MAX_PACK_NUMB, 1);
            break;
        case EEnemySkill::EnemyEggSpawn:
            skill.enemyPrefabs = entry.Field("enemyPrefabs").AsNonEmptyString();
            break;
        case EEnemySkill::PredatorSkill:
            ReadCharge(entry, skill);
            skill.bulletPrefabs = entry.Field("bulletPrefabs").AsNonEmptyString();
            skill.aroundBulletPrefabs = entry.Field("aroundBulletPrefabs").AsNonEmptyString();
            skill.aroundBulletNumb = entry.Field("aroundBulletNumb").AsIntAtLeast(1, 1);
            skill.bulletDistance = entry.Field("bulletDistance").AsPositiveFloat(1.0f);
            skill.rotateSpeed = entry.Field("rotateSpeed").AsFloat();
            break;
        case EEnemySkill::RhinoSkill:
            ReadCharge(entry, skill);
            ReadRing(entry, skill);
            skill.shotInterval = entry.Field("shotInterval").AsPositiveFloat(1.0f);
            break;
        case EEnemySkill::ButcherSkill:
            skill.slashPrefabs = entry.Field("slashPrefabs").AsNonEmptyString();
            skill.slashCount = entry.Field("slashCount").AsIntAtLeast(1, 1);
            break;
        case EEnemySkill::InvokerSkill:
            skill.zoneDamagePrefabs = entry.Field("zoneDamagePrefabs").AsNonEmptyString();
            skill.zoneDamageScale = entry.Field("zoneDamageScale").AsPositiveFloat(1.0f);
            skill.aroundNumb = entry.Field("aroundNumb").AsIntAtLeast(1, 1);
            skill.aroundDistance = entry.Field("aroundDistance").AsFloatAtLeast(0.0f);
            skill.aroundPlayerNumb = entry.Field("aroundPlayerNumb").AsIntAtLeast(1, 1);
            skill.aroundPlayerDistance = entry.Field("aroundPlayerDistance").AsFloatAtLeast(0.0f);
            break;
        case EEnemySkill::MonkSkill:
            ReadSpawnSets(entry.Field("lstSpawnSet"), skill);
            ReadRing(entry, skill);
            break;
        case EEnemySkill::KingSpawnSkill:
            skill.enemyToSpawn = entry.Field("enemyToSpawn").AsNonEmptyString();
            skill.numberSpawn = entry.Optional("numberSpawn").AsIntAtLeast(1, skill.numberSpawn);
            skill.spawnFx = entry.Field("spawnFx").AsNonEmptyString();
            skill.distanceToSpawn =
                entry.Optional("distanceToSpawn").AsFloatAtLeast(0.0f, skill.distanceToSpawn);
            skill.percentHpToSpawn =
                entry.Optional("percentHpToSpawn").AsPositiveFloat(skill.percentHpToSpawn);
            break;
        case EEnemySkill::KagenBunshinSkill:
            skill.shadowPrefabs = entry.Field("shadowPrefabs").AsNonEmptyString();
            skill.fxSkill = entry.Field("fxSkill").AsNonEmptyString();
            skill.shadowNumb = entry.Optional("shadowNumb").AsIntAtLeast(1, skill.shadowNumb);
            break;
        case EEnemySkill::CallHuckBusterSkill:
            skill.huckBuster = entry.Field("huckBuster").AsNonEmptyString();
            skill.fxExplose1 = entry.Field("fxExplose1").AsNonEmptyString();
            skill.fxExplose2 = entry.Field("fxExplose2").AsNonEmptyString();
            skill.timeDrop = entry.Optional("timeDrop").AsPositiveFloat(skill.timeDrop);
            break;
        case EEnemySkill::SpidermanSkill:
            skill.spidermanRopePrefabs = entry.Field("spidermanRopePrefabs").AsNonEmptyString();
            skill.offsetPos = entry.Optional("offsetPos").AsPositiveFloat(skill.offsetPos);
            break;
    }
}

void CheckName(const JsonValue& skill, const char* field, const std::string& name, bool exists,
               const char* what) {
    if (name.empty() || exists) return;
    skill.Member(field).Fail("unknown " + std::string(what) + " \"" + name + "\"");
}

}  // namespace

EnemySkillConfig EnemySkillReader::Read(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    EnemySkillConfig skill;
    skill.type = entry.Field("type").AsEnum<EEnemySkill>();
    ReadCommon(entry, skill);
    ReadOwnFields(entry, skill);
    entry.RejectUnknownFields();
    return skill;
}

void EnemySkillReader::CheckReferences(const JsonValue& value, const EnemySkillConfig& skill,
                                       const DataEnemy& enemies, const DataSprite& sprites) {
    const auto enemy = [&](const char* field, const std::string& name) {
        CheckName(value, field, name, enemies.Find(name) != nullptr, "enemy");
    };
    const auto effect = [&](const char* field, const std::string& name) {
        CheckName(value, field, name, sprites.FindEffect(name) != nullptr, "effect");
    };
    CheckName(value, "bulletPrefabs", skill.bulletPrefabs,
              enemies.dicEnemyBullet.Contains(skill.bulletPrefabs), "enemy bullet");
    CheckName(value, "aroundBulletPrefabs", skill.aroundBulletPrefabs,
              enemies.dicEnemyBullet.Contains(skill.aroundBulletPrefabs), "enemy bullet");
    // The orbit is kept for the boss's life: a bullet that left it on a hit would be despawned twice.
    if (const EnemyBulletConfig* orbit = enemies.dicEnemyBullet.Find(skill.aroundBulletPrefabs);
        orbit && !orbit->piecring)
        value.Member("aroundBulletPrefabs").Fail("must name a piercing bullet");
    CheckName(value, "slashPrefabs", skill.slashPrefabs, enemies.dicEnemyZone.Contains(skill.slashPrefabs),
              "zone");
    CheckName(value, "zoneDamagePrefabs", skill.zoneDamagePrefabs,
              enemies.dicEnemyZone.Contains(skill.zoneDamagePrefabs), "zone");
    CheckName(value, "spidermanRopePrefabs", skill.spidermanRopePrefabs,
              enemies.dicEnemyRope.Contains(skill.spidermanRopePrefabs), "rope");
    enemy("enemyPrefabs", skill.enemyPrefabs);
    enemy("enemyToSpawn", skill.enemyToSpawn);
    enemy("shadowPrefabs", skill.shadowPrefabs);
    enemy("huckBuster", skill.huckBuster);
    const JsonValue sets = value.Member("lstSpawnSet");
    for (size_t i = 0; i < skill.lstSpawnSet.size(); ++i) {
        CheckName(sets.At(i), "enemy", skill.lstSpawnSet[i].enemy,
                  enemies.Find(skill.lstSpawnSet[i].enemy) != nullptr, "enemy");
    }
    effect("smokeFx", skill.smokeFx);
    effect("spawnFx", skill.spawnFx);
    effect("fxSkill", skill.fxSkill);
    effect("fxExplose1", skill.fxExplose1);
    effect("fxExplose2", skill.fxExplose2);
}
