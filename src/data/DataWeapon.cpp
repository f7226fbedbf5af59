/*
 * Builds three tables keyed by weapon id: the stats, the template that describes how the weapon
 * behaves, and the sprite name. Each entry is read in dependent steps: the weapon type decides
 * which behaviours are allowed, the behaviour decides which bullet fits, and the bullet decides
 * which further fields are asked for. Fields that do not apply are not asked for, so the
 * unknown-field check can reject them. Items and sprites must be loaded first, as ids and effect
 * names are checked against them.
 */
#include "data/DataWeapon.h"

#include <array>

#include "data/DataItem.h"
#include "data/DataSprite.h"
#include "data/JsonObject.h"
#include "data/WeaponUpgradeString.h"

namespace {

// Pairs a JSON field name with the WeaponDataConfig member that keeps its text, so that one loop
// can handle all the stars.
struct StarField {
    const char* name;
    std::string WeaponDataConfig::*text;
};

// Row i also selects starUpgrades[i], so the rows must stay in star order. If MAX_STARS grows, add
// a row: a missing one would be zero-filled and leave null pointers for the loop to use.
constexpr std::array<StarField, WeaponDataConfig::MAX_STARS> STAR_FIELDS = {{
    {"star1Upgrade", &WeaponDataConfig::star1Upgrade},
    {"star2Upgrade", &WeaponDataConfig::star2Upgrade},
    {"star3Upgrade", &WeaponDataConfig::star3Upgrade},
    {"star4Upgrade", &WeaponDataConfig::star4Upgrade},
    {"star5Upgrade", &WeaponDataConfig::star5Upgrade},
}};

// A melee weapon has no shot and a ranged one no swing: such a weapon would silently never attack.
bool AttackFitsType(EWeaponType type, EAttackType attack) {
    // Special suits both weapon types, so it is let through before the type is looked at.
    if (attack == EAttackType::Special) return true;
    if (type == EWeaponType::Mele) return attack == EAttackType::Sweep || attack == EAttackType::Thrust;
    // Every type other than Mele is treated as ranged here.
    return attack == EAttackType::Shot || attack == EAttackType::Throw;
}

// Fills the plain stats. The attack type is tested against the weapon type, so weaponType has to
// be read before that check.
void ReadValues(JsonObject& entry, WeaponValues& weapon) {
    weapon.ID = entry.Field("ID").AsNonEmptyString();
    weapon.WeaponName = entry.Field("WeaponName").AsTextKey();
    weapon.WeaponDesc = entry.Field("WeaponDesc").AsTextKey();
    weapon.rarity = entry.Field("rarity").AsEnum<EItemRarity>();
    weapon.class1 = entry.Field("class1").AsEnum<EWeaponClass>();
    weapon.class2 = entry.Optional("class2").AsEnum<EWeaponClass>(EWeaponClass::None);
    weapon.weaponType = entry.Field("weaponType").AsEnum<EWeaponType>();
    const JsonValue attack = entry.Field("attackType");
    weapon.attackType = attack.AsEnum<EAttackType>();
    if (!AttackFitsType(weapon.weaponType, weapon.attackType)) {
        attack.Fail("attack type " + std::string(EnumName(weapon.attackType)) + " does not suit a " +
                    std::string(EnumName(weapon.weaponType)) + " weapon");
    }
    weapon.damage = entry.Field("damage").AsFloatAtLeast(0.0f);
    // Speed and range must be above 0, whereas damage may be 0.
    weapon.attackSpeed = entry.Field("attackSpeed").AsPositiveFloat();
    weapon.range = entry.Field("range").AsPositiveFloat();
    weapon.critChance = entry.Optional("critChance").AsFloatAtLeast(0.0f);
    weapon.pushBack = entry.Optional("pushBack").AsFloatAtLeast(0.0f);
    weapon.bulletNumb = entry.Optional("bulletNumb").AsIntAtLeast(0);
    weapon.piecrcing = entry.Optional("piecrcing").AsIntAtLeast(0);
    weapon.effectHit = entry.Optional("effectHit").AsIntAtLeast(0);
    weapon.specialValueFloat = entry.Optional("specialValueFloat").AsFloat();
    weapon.specialValueInt = entry.Optional("specialValueInt").AsInt();
}

// Keeps each upgrade twice: the original text in its starNUpgrade member and the parsed form in
// starUpgrades at the same index.
void ReadStarUpgrades(JsonObject& entry, WeaponDataConfig& weapon) {
    for (size_t star = 0; star < STAR_FIELDS.size(); ++star) {
        const JsonValue value = entry.Field(STAR_FIELDS[star].name);
        // This is a reference into weapon, so assigning to text stores the string in the member
        // itself.
        std::string& text = weapon.*STAR_FIELDS[star].text;
        text = value.AsString();
        std::string error;
        // A value that is not a string is not parsed, which avoids a second error about text that
        // was never given.
        if (value.IsString() && !WeaponUpgradeString::Parse(text, weapon.starUpgrades[star], error)) {
            value.Fail("bad upgrade string \"" + text + "\": " + error);
        }
    }
}

// An effect the weapon names must be one the sprite catalogue builds, of the kind it is used as.
void ReadEffectName(JsonObject& object, std::string_view field, const DataSprite& sprites, std::string& name,
                    bool lightning = false) {
    const JsonValue value = object.Optional(field);
    name = value.AsString();
    // An empty name means no effect and ends the check here.
    if (name.empty()) return;
    const EffectConfig* effect = sprites.FindEffect(name);
    if (effect == nullptr) {
        value.Fail("unknown effect \"" + name + "\"");
    } else if ((effect->behaviour == EffectConfig::LIGHTNING) != lightning) {
        // The wording follows the kind that was wanted: an ordinary effect where a lightning line
        // is needed is reported as "not a lightning line", and a lightning line elsewhere as "a
        // lightning line".
        value.Fail("effect \"" + name + "\" is " + (lightning ? "not " : "") + "a lightning line");
    }
}

// The timer bomb's ticking: how long it runs, its frames and the curve that quickens it.
void ReadTicking(JsonObject& object, WeaponTemplate& weaponTemplate) {
    weaponTemplate.timeExplose = object.Field("timeExplose").AsPositiveFloat();
    const JsonValue frames = object.Field("tickFrames");
    weaponTemplate.tickFrames = frames.AsNameList();
    // An empty list is reported only while FileOk holds, so a list that already failed to read is
    // not blamed twice.
    if (frames.FileOk() && weaponTemplate.tickFrames.empty()) frames.Fail("needs at least one frame");
    weaponTemplate.minAnimTime = object.Optional("minAnimTime").AsPositiveFloat(weaponTemplate.minAnimTime);
    const JsonValue curve = object.Field("tickCurve");
    std::vector<AnimationCurve::Keyframe> keys;
    const size_t count = curve.ArraySize();
    for (size_t i = 0; i < count && curve.FileOk(); ++i) {
        const JsonValue key = curve.At(i);
        if (key.ArraySize() != 2) {
            if (key.FileOk()) key.Fail("a key is [time, value]");
            // Leaves at the first malformed key, so tickCurve keeps its default value.
            return;
        }
        const float time = key.At(0).AsFloatAtLeast(0.0f);
        // Times must rise strictly: after keys at 0 and 0.5, another key at 0.5 fails. The first
        // key has nothing to be compared with.
        if (!keys.empty() && time <= keys.back().time) key.Fail("times must increase");
        keys.push_back({time, key.At(1).AsFloatAtLeast(0.0f)});
    }
    if (curve.FileOk() && keys.empty()) curve.Fail("needs at least one key");
    weaponTemplate.tickCurve = AnimationCurve(std::move(keys));
}

// Reads the bullet and the fields that depend on it. The behaviour argument refers to a member of
// the same weaponTemplate that is filled here, so this function must not assign
// weaponTemplate.behaviour.
void ReadBullet(JsonObject& object, const JsonValue& value, const std::string& behaviour, bool mele,
                WeaponTemplate& weaponTemplate) {
    const std::string_view meleBullet = WeaponTemplate::MeleBullet(behaviour);
    // An empty meleBullet means the melee behaviour has no bullet of its own. Such weapons and the
    // striking behaviour may not name a bullet or a speed, and weaponTemplate.bullet stays at its
    // default.
    if ((mele && meleBullet.empty()) || behaviour == WeaponTemplate::STRIKING_BEHAVIOUR) {
        if (object.Has("bullet") || object.Has("bulletSpeed")) value.Fail(behaviour + " fires no bullet");
        return;
    }
    const JsonValue bullet = object.Field("bullet");
    weaponTemplate.bullet = bullet.AsString();
    if (bullet.IsString()) {
        // A melee behaviour accepts only its own bullet, while a ranged one may use any name in
        // BULLETS.
        const bool known = mele ? weaponTemplate.bullet == meleBullet
                                : WeaponTemplate::IsOneOf(WeaponTemplate::BULLETS, weaponTemplate.bullet);
        if (!known) bullet.Fail("unknown bullet \"" + weaponTemplate.bullet + "\" for " + behaviour);
    }
    // A timer bomb does not fly: its speed is set to 0 and bulletSpeed is not asked for. Every
    // other bullet needs a speed above 0.
    const bool flies = weaponTemplate.bullet != "TimerBombBullet";
    weaponTemplate.bulletSpeed = flies ? object.Field("bulletSpeed").AsPositiveFloat() : 0.0f;
    weaponTemplate.rotate = object.Optional("rotate").AsBool();
    weaponTemplate.piercingAll = object.Optional("piercingAll").AsBool();
    weaponTemplate.bulletSprite = object.Optional("bulletSprite").AsString();
    weaponTemplate.fxScale = object.Optional("fxScale").AsPositiveFloat(weaponTemplate.fxScale);
    if (weaponTemplate.bullet == "MolotovBullet") {
        weaponTemplate.rotateAngle = object.Optional("rotateAngle").AsFloat();
    }
    if (weaponTemplate.bullet == "TimerBombBullet") ReadTicking(object, weaponTemplate);
}

// Works from the weapon type down to the bullet. The type comes from the entry's stats, so
// ReadValues must have run on that entry.
WeaponTemplate ReadTemplate(const JsonValue& value, EWeaponType type, const DataSprite& sprites) {
    JsonObject object = value.AsObject();
    WeaponTemplate weaponTemplate;
    const JsonValue behaviour = object.Field("behaviour");
    weaponTemplate.behaviour = behaviour.AsString();
    const bool mele = type == EWeaponType::Mele;
    const bool knownBehaviour =
        mele ? WeaponTemplate::IsOneOf(WeaponTemplate::MELE_BEHAVIOURS, weaponTemplate.behaviour)
             : WeaponTemplate::IsOneOf(WeaponTemplate::RANGE_BEHAVIOURS, weaponTemplate.behaviour);
    // A value that is not a string skips this check, so it is not also called an unknown
    // behaviour.
    if (behaviour.IsString() && !knownBehaviour) {
        behaviour.Fail("unknown behaviour \"" + weaponTemplate.behaviour + "\" for a " +
                       std::string(EnumName(type)) + " weapon");
    }
    // Has to come before the checks on weaponTemplate.bullet further down, which depend on the
    // name stored here.
    ReadBullet(object, value, weaponTemplate.behaviour, mele, weaponTemplate);
    ReadEffectName(object, "hitFx", sprites, weaponTemplate.hitFx);
    // For a lightning behaviour weaponFx must name a lightning line, and for other behaviours it
    // must not. The hitFx above is always held to the ordinary kind.
    ReadEffectName(object, "weaponFx", sprites, weaponTemplate.weaponFx,
                   WeaponTemplate::IsOneOf(WeaponTemplate::LIGHTNING_BEHAVIOURS, weaponTemplate.behaviour));
    weaponTemplate.weaponFxScale = object.Optional("weaponFxScale").AsPositiveFloat(weaponTemplate.weaponFxScale);
    if (weaponTemplate.behaviour == "ThunderSuriken") {
        weaponTemplate.delayStrike = object.Optional("delayStrike").AsFloatAtLeast(0.0f, weaponTemplate.delayStrike);
    }
    // These three effects are asked for only with this bullet; each may still be left empty.
    if (weaponTemplate.bullet == "MolotovBullet") {
        ReadEffectName(object, "exploseFx", sprites, weaponTemplate.exploseFx);
        ReadEffectName(object, "fadeFx", sprites, weaponTemplate.fadeFx);
        ReadEffectName(object, "groundFx", sprites, weaponTemplate.groundFx);
    }
    object.RejectUnknownFields();
    return weaponTemplate;
}

}  // namespace

// Adds one row to each of the three tables per entry, so an id found in one is found in all. The
// loop ends once FileOk is false, leaving the rows added so far.
void DataWeapon::Read(const JsonValue& root, const DataItem& items, const DataSprite& sprites, DataWeapon& out) {
    JsonObject file = root.AsObject();
    const JsonValue weapons = file.Field("weapons");
    const size_t count = weapons.ArraySize();
    for (size_t i = 0; i < count && weapons.FileOk(); ++i) {
        JsonObject entry = weapons.At(i).AsObject();
        WeaponDataConfig weapon;
        ReadValues(entry, weapon);
        ReadStarUpgrades(entry, weapon);
        const std::string sprite = entry.Field("sprite").AsNonEmptyString();
        WeaponTemplate weaponTemplate = ReadTemplate(entry.Field("template"), weapon.weaponType, sprites);
        entry.RejectUnknownFields();
        if (out.dicWeapon.Contains(weapon.ID)) entry.Field("ID").Fail("duplicate id \"" + weapon.ID + "\"");
        // Weapons and items may not share an id, so items must be filled before this runs.
        if (items.dictItem.Contains(weapon.ID))
            entry.Field("ID").Fail("id \"" + weapon.ID + "\" is already an item");
        // The id is copied because weapon is moved into the first table on the next line, and its
        // ID could no longer be relied on for the other two.
        const std::string id = weapon.ID;
        out.dicWeapon.Add(id, std::move(weapon));
        out.dicWeaponPref.Add(id, std::move(weaponTemplate));
        out.dicWeaponSprite.Add(id, sprite);
    }
    file.RejectUnknownFields();
}
