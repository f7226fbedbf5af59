/*
 * Turns the parsed enemies document into a DataEnemy and checks it on the way. The bullet, zone
 * and rope tables are read first, then ordinary enemies and bosses, which land in the same
 * dicEnemy map and differ only by isBoss. A second pass then walks both JSON lists again to check
 * what the skills refer to, since that needs the finished tables. Problems are reported through
 * Fail on the JSON value concerned, and the reading loops test FileOk before each entry so that
 * they stop after a failure.
 */
#include "data/DataEnemy.h"

#include <set>

#include "data/DataSprite.h"
#include "data/EnemySkillReader.h"
#include "data/JsonObject.h"

namespace {

// Skill numbers are optional: a missing list leaves out empty. Order matters, because
// ReadSkillList later pairs entry i here with skill i of the enemy.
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

// Of the plain numbers only ChanceToDrop may be left out; the others are asked for as required
// fields. Hp must be above 0, while Damage, MoveSpeed and ExpDrop may be 0.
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

// Needs enemy.enemyStats to be filled already, because the skills are matched by position with
// enemyStats.Skills. A missing list counts as zero skills, which is right only when there are no
// skill numbers either.
void ReadSkillList(const JsonValue& list, EnemyDataConfig& enemy) {
    const size_t count = list.IsMissing() ? 0 : list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) enemy.skills.push_back(EnemySkillReader::Read(list.At(i)));
    // A loop that stopped early leaves enemy.skills short, and the size comparison below would
    // then report a mismatch that is not the real problem.
    if (!list.FileOk()) return;
    const std::vector<SkillStats>& stats = enemy.enemyStats.Skills;
    // A skill without its numbers, or numbers without a skill, would leave every skill of the kind
    // uninitialised in play.
    if (enemy.skills.size() != stats.size()) {
        // With one entry in enemyStats/Skills and two in skills, the message reads "expected 1
        // skills to match enemyStats/Skills, got 2".
        list.Fail("expected " + std::to_string(stats.size()) + " skills to match enemyStats/Skills, got " +
                  std::to_string(enemy.skills.size()));
        // Leaving here also protects the loop below, which uses one index for both vectors.
        return;
    }
    // Both vectors hold count entries at this point. Writing the speed test as !(x > 0) makes it
    // catch NaN as well as 0.
    for (size_t i = 0; i < count; ++i) {
        // The speed skill spreads its bonus over skillBulletSpeed steps.
        if (enemy.skills[i].type == EEnemySkill::EnemySpeedIncreaseSkill && !(stats[i].skillBulletSpeed > 0.0f))
            list.At(i).Fail("EnemySpeedIncreaseSkill needs enemyStats/Skills/" + std::to_string(i) +
                            "/skillBulletSpeed above 0");
    }
}

// Whether the entry is a boss comes from the list it stands in, not from a field of its own. Only
// a boss is asked for a name.
EnemyDataConfig ReadEnemy(JsonObject& entry, bool boss) {
    EnemyDataConfig enemy;
    enemy.id = entry.Field("id").AsNonEmptyString();
    enemy.isBoss = boss;
    if (boss) enemy.bossName = entry.Field("name").AsTextKey();
    enemy.moveType = entry.Field("moveType").AsEnum<EMoveType>();
    // Without a range a ChaseEvade enemy would flee from any distance and never come near.
    const bool evades = enemy.moveType == EMoveType::ChaseEvade;
    // For ChaseEvade the range is a required field and must be above 0. For other move types it
    // may be absent, and 0 is accepted.
    const JsonValue evade = evades ? entry.Field("evadeRange") : entry.Optional("evadeRange");
    enemy.evadeRange = evades ? evade.AsPositiveFloat() : evade.AsFloatAtLeast(0.0f);
    enemy.radius = entry.Field("radius").AsPositiveFloat(enemy.radius);
    enemy.impactInterval = entry.Field("impactInterval").AsPositiveFloat(enemy.impactInterval);
    enemy.dontDropOnDie = entry.Optional("dontDropOnDie").AsBool(false);
    enemy.animFrameRate = entry.Field("animFrameRate").AsPositiveFloat(enemy.animFrameRate);
    enemy.flashTime = entry.Field("flashTime").AsPositiveFloat(enemy.flashTime);
    enemy.spriteViual = entry.Field("spriteViual").AsNonEmptyString();
    enemy.spriteFlash = entry.Field("spriteFlash").AsNonEmptyString();
    // Must come before ReadSkillList, which compares the skills with the numbers stored here.
    enemy.enemyStats = ReadStats(entry.Field("enemyStats"));
    ReadSkillList(entry.Optional("skills"), enemy);
    entry.RejectUnknownFields();
    return enemy;
}

// Called once for ordinary enemies and once for bosses with the same out. An id must therefore be
// unique across both lists: a boss that reuses the id of an ordinary enemy fails as a duplicate.
void ReadEnemies(const JsonValue& list, bool boss, DataEnemy& out) {
    const size_t count = list.ArraySize();
    if (count == 0 && !list.IsMissing() && list.FileOk()) list.Fail("must not be empty");
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        EnemyDataConfig enemy = ReadEnemy(entry, boss);
        // Keeps an entry that failed part of the way through out of the map.
        if (!list.FileOk()) break;
        // Copied before the move, because the failure message still needs the id after enemy has
        // been handed over.
        const std::string id = enemy.id;
        if (!out.dicEnemy.Add(id, std::move(enemy))) entry.Field("id").Fail("duplicate id \"" + id + "\"");
    }
}

// Shared loop for bullets, zones and ropes. It handles the id, the unknown-field check and the
// duplicate check, and readOne reads the remaining fields of one entry. Config must be default
// constructible and have an id member. Unlike ReadEnemies, an empty list is accepted.
template <class Config, class ReadOne>
void ReadProps(const JsonValue& list, OrderedMap<Config>& out, ReadOne readOne) {
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        Config config;
        config.id = entry.Field("id").AsNonEmptyString();
        readOne(entry, config);
        entry.RejectUnknownFields();
        if (!list.FileOk()) break;
        const std::string id = config.id;
        if (!out.Add(id, std::move(config))) entry.Field("id").Fail("duplicate id \"" + id + "\"");
    }
}

// An empty name means no effect and passes. The value is handed in beside the name so that the
// failure is reported at the field that holds it.
void CheckEffect(const JsonValue& value, const std::string& name, const DataSprite& sprites) {
    if (!name.empty() && sprites.FindEffect(name) == nullptr) value.Fail("unknown effect \"" + name + "\"");
}

void ReadBullet(JsonObject& entry, EnemyBulletConfig& bullet, const DataSprite& sprites) {
    bullet.sprite = entry.Field("sprite").AsNonEmptyString();
    bullet.radius = entry.Field("radius").AsPositiveFloat(bullet.radius);
    const JsonValue hitFx = entry.Optional("hitFx");
    bullet.hitFx = hitFx.AsString();
    CheckEffect(hitFx, bullet.hitFx, sprites);
    bullet.fxScale = entry.Optional("fxScale").AsPositiveFloat(bullet.fxScale);
    bullet.piecring = entry.Optional("piecring").AsBool(false);
    bullet.isRotate = entry.Optional("isRotate").AsBool(false);
    bullet.stay = entry.Optional("stay").AsBool(false);
    bullet.rotateSpeed = entry.Optional("rotateSpeed").AsFloat();
}

void ReadZone(JsonObject& entry, EnemyZoneConfig& zone, const DataSprite& sprites) {
    const JsonValue radius = entry.Optional("radius");
    // The presence of radius selects the shape. With it the zone is a circle and boxSize is not
    // asked for; without it boxSize becomes required.
    zone.circle = !radius.IsMissing();
    if (zone.circle) {
        zone.radius = radius.AsPositiveFloat(1.0f);
    } else {
        const JsonValue size = entry.Field("boxSize");
        // The length is complained about only while the file is still good, so an earlier failure
        // is not followed by a second message here.
        if (size.ArraySize() != 2 && size.FileOk()) size.Fail("expected [width, height]");
        // A boxSize of [3, 2] gives width 3 and height 2. Both elements are read only after the
        // length check has passed.
        if (size.FileOk()) zone.boxSize = {size.At(0).AsPositiveFloat(1.0f), size.At(1).AsPositiveFloat(1.0f)};
    }
    const JsonValue fx = entry.Optional("fx");
    zone.fx = fx.AsString();
    CheckEffect(fx, zone.fx, sprites);
    zone.fxScale = entry.Optional("fxScale").AsPositiveFloat(zone.fxScale);
    zone.outlineSprite = entry.Field("outlineSprite").AsNonEmptyString();
    zone.markerSprite = entry.Field("markerSprite").AsNonEmptyString();
}

// Skills may name kinds authored after their own, so names are checked once everything is read.
void CheckSkillReferences(const JsonValue& list, const DataEnemy& data, const DataSprite& sprites) {
    // Walks the JSON list again instead of dicEnemy, so that a bad reference can be reported at
    // the skill that holds it. A missing list, such as a file without bosses, has nothing to
    // check.
    const size_t count = list.IsMissing() ? 0 : list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        const JsonValue entry = list.At(i);
        const EnemyDataConfig* enemy = data.Find(entry.Member("id").AsString());
        if (enemy == nullptr) continue;
        const JsonValue skills = entry.Member("skills");
        // enemy->skills was filled from this same array in order, so index k names the same skill
        // in both.
        for (size_t k = 0; k < enemy->skills.size() && list.FileOk(); ++k)
            EnemySkillReader::CheckReferences(skills.At(k), enemy->skills[k], data, sprites);
    }
}

}  // namespace

// Bosses live in dicEnemy too, so they are subtracted: 12 entries with 3 bosses give 9. The result
// cannot go below 0, as the bosses are a subset of the entries.
size_t DataEnemy::EnemyCount() const {
    return dicEnemy.Size() - BossCount();
}

size_t DataEnemy::BossCount() const {
    size_t count = 0;
    for (const auto& [id, enemy] : dicEnemy) count += enemy.isBoss ? 1 : 0;
    return count;
}

// The set drops repeats: three enemies that share one skill type add 1 to the result, not 3.
// Bosses are included.
size_t DataEnemy::SkillKindCount() const {
    std::set<EEnemySkill> kinds;
    for (const auto& [id, enemy] : dicEnemy)
        for (const EnemySkillConfig& skill : enemy.skills) kinds.insert(skill.type);
    return kinds.size();
}

// Adds to out without clearing it, so entries already there would count as duplicates. The sprite
// catalogue must be complete before the call.
void DataEnemy::Read(const JsonValue& root, const DataSprite& sprites, DataEnemy& out) {
    JsonObject file = root.AsObject();
    ReadProps(file.Optional("enemyBullets"), out.dicEnemyBullet,
              [&](JsonObject& entry, EnemyBulletConfig& bullet) { ReadBullet(entry, bullet, sprites); });
    ReadProps(file.Optional("enemyZones"), out.dicEnemyZone,
              [&](JsonObject& entry, EnemyZoneConfig& zone) { ReadZone(entry, zone, sprites); });
    ReadProps(file.Optional("enemyRopes"), out.dicEnemyRope, [](JsonObject& entry, EnemyRopeConfig& rope) {
        rope.sprite = entry.Field("sprite").AsNonEmptyString();
    });
    const JsonValue enemies = file.Field("enemies");
    const JsonValue bosses = file.Optional("bosses");
    ReadEnemies(enemies, false, out);
    if (!bosses.IsMissing()) ReadEnemies(bosses, true, out);
    // Runs only after both lists are in out, because a skill is checked against the whole of it,
    // bosses included.
    CheckSkillReferences(enemies, out, sprites);
    CheckSkillReferences(bosses, out, sprites);
    file.RejectUnknownFields();
}
