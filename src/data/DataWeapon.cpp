#include "data/DataWeapon.h"

#include <array>

#include "data/DataItem.h"
#include "data/JsonObject.h"
#include "data/WeaponUpgradeString.h"

namespace {

struct StarField {
    const char* name;
    std::string WeaponDataConfig::*text;
};

constexpr std::array<StarField, WeaponDataConfig::MAX_STARS> STAR_FIELDS = {{
    {"star1Upgrade", &WeaponDataConfig::star1Upgrade},
    {"star2Upgrade", &WeaponDataConfig::star2Upgrade},
    {"star3Upgrade", &WeaponDataConfig::star3Upgrade},
    {"star4Upgrade", &WeaponDataConfig::star4Upgrade},
    {"star5Upgrade", &WeaponDataConfig::star5Upgrade},
}};

// A melee weapon has no shot and a ranged one no swing: such a weapon would silently never attack.
bool AttackFitsType(EWeaponType type, EAttackType attack) {
    if (attack == EAttackType::Special) return true;
    if (type == EWeaponType::Mele) return attack == EAttackType::Sweep || attack == EAttackType::Thrust;
    return attack == EAttackType::Shot || attack == EAttackType::Throw;
}

void ReadValues(JsonObject& entry, WeaponValues& weapon) {
    weapon.ID = entry.Field("ID").AsNonEmptyString();
    weapon.WeaponName = entry.Field("WeaponName").AsNonEmptyString();
    weapon.WeaponDesc = entry.Field("WeaponDesc").AsString();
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

void ReadStarUpgrades(JsonObject& entry, WeaponDataConfig& weapon) {
    for (size_t star = 0; star < STAR_FIELDS.size(); ++star) {
        const JsonValue value = entry.Field(STAR_FIELDS[star].name);
        std::string& text = weapon.*STAR_FIELDS[star].text;
        text = value.AsString();
        std::string error;
        if (value.IsString() && !WeaponUpgradeString::Parse(text, weapon.starUpgrades[star], error)) {
            value.Fail("bad upgrade string \"" + text + "\": " + error);
        }
    }
}

WeaponTemplate ReadTemplate(const JsonValue& value, EWeaponType type) {
    JsonObject object = value.AsObject();
    WeaponTemplate weaponTemplate;
    const JsonValue behaviour = object.Field("behaviour");
    weaponTemplate.behaviour = behaviour.AsString();
    const bool mele = type == EWeaponType::Mele;
    const bool knownBehaviour =
        mele ? WeaponTemplate::IsOneOf(WeaponTemplate::MELE_BEHAVIOURS, weaponTemplate.behaviour)
             : WeaponTemplate::IsOneOf(WeaponTemplate::RANGE_BEHAVIOURS, weaponTemplate.behaviour);
    if (behaviour.IsString() && !knownBehaviour) {
        behaviour.Fail("unknown behaviour \"" + weaponTemplate.behaviour + "\" for a " +
                       std::string(EnumName(type)) + " weapon");
    }
    if (mele) {
        if (object.Has("bullet") || object.Has("bulletSpeed")) value.Fail("a Mele weapon fires no bullet");
    } else {
        const JsonValue bullet = object.Field("bullet");
        weaponTemplate.bullet = bullet.AsString();
        if (bullet.IsString() && !WeaponTemplate::IsOneOf(WeaponTemplate::BULLETS, weaponTemplate.bullet)) {
            bullet.Fail("unknown bullet \"" + weaponTemplate.bullet + "\"");
        }
        weaponTemplate.bulletSpeed = object.Field("bulletSpeed").AsPositiveFloat();
        weaponTemplate.rotate = object.Optional("rotate").AsBool();
        weaponTemplate.piercingAll = object.Optional("piercingAll").AsBool();
    }
    object.RejectUnknownFields();
    return weaponTemplate;
}

}  // namespace

void DataWeapon::Read(const JsonValue& root, const DataItem& items, DataWeapon& out) {
    JsonObject file = root.AsObject();
    const JsonValue weapons = file.Field("weapons");
    const size_t count = weapons.ArraySize();
    for (size_t i = 0; i < count && weapons.FileOk(); ++i) {
        JsonObject entry = weapons.At(i).AsObject();
        WeaponDataConfig weapon;
        ReadValues(entry, weapon);
        ReadStarUpgrades(entry, weapon);
        const std::string sprite = entry.Field("sprite").AsNonEmptyString();
        WeaponTemplate weaponTemplate = ReadTemplate(entry.Field("template"), weapon.weaponType);
        entry.RejectUnknownFields();
        if (out.dicWeapon.Contains(weapon.ID)) entry.Field("ID").Fail("duplicate id \"" + weapon.ID + "\"");
        if (items.dictItem.Contains(weapon.ID))
            entry.Field("ID").Fail("id \"" + weapon.ID + "\" is already an item");
        const std::string id = weapon.ID;
        out.dicWeapon.Add(id, std::move(weapon));
        out.dicWeaponPref.Add(id, std::move(weaponTemplate));
        out.dicWeaponSprite.Add(id, sprite);
    }
    file.RejectUnknownFields();
}
