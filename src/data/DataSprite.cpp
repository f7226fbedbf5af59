/*
 * Reads the sprite catalogue in two stages: first the effect and pickup templates, then the fields
 * that refer to them by name. The second stage looks names up in the lists just stored in the same
 * output object, so the stages cannot be swapped. Sound names are looked up in the clips of a
 * DataSound, which must therefore be filled beforehand. Fields left out of the file mostly keep
 * the defaults of the config structs, because each read passes the current value as its fallback.
 */
#include "data/DataSprite.h"

#include <algorithm>
#include <set>

#include "data/DataSound.h"
#include "data/JsonObject.h"

namespace {

// An absent value means the effect has no particles and gives nullopt, which differs from an
// object whose optional fields are left at their defaults.
std::optional<EffectParticles> ReadParticles(const JsonValue& value) {
    if (value.IsMissing()) return std::nullopt;
    JsonObject entry = value.AsObject();
    EffectParticles p;
    p.sprite = entry.Optional("sprite").AsString();
    p.burstCount = entry.Field("burstCount").AsIntAtLeast(1, p.burstCount);
    p.lifetime = entry.Field("lifetime").AsPositiveFloat(p.lifetime);
    p.speedMin = entry.Field("speedMin").AsFloatAtLeast(0.0f, p.speedMin);
    // The lower bound is the speedMin read just above, so the order matters: with speedMin 2 a
    // speedMax of 1.5 is rejected and 2 is accepted.
    p.speedMax = entry.Field("speedMax").AsFloatAtLeast(p.speedMin, p.speedMax);
    p.startSize = entry.Field("startSize").AsFloatAtLeast(0.0f, p.startSize);
    p.endSize = entry.Optional("endSize").AsFloatAtLeast(0.0f, p.endSize);
    p.startColor = entry.Optional("startColor").AsColor(p.startColor);
    p.endColor = entry.Optional("endColor").AsColor(p.endColor);
    p.gravity = entry.Optional("gravity").AsFloat(p.gravity);
    entry.RejectUnknownFields();
    return p;
}

// Fills one effect from an entry owned by ReadTemplates, which keeps it alive to report a repeated
// name. The checks across fields run after the values they compare have been read.
EffectConfig ReadEffect(JsonObject& entry) {
    EffectConfig e;
    e.name = entry.Field("name").AsNonEmptyString();
    const JsonValue behaviour = entry.Optional("behaviour");
    e.behaviour = behaviour.AsString(e.behaviour);
    // Exactly two behaviours are accepted. When the field is absent the default from EffectConfig
    // goes through the same test.
    if (e.behaviour != EffectConfig::ANIMATION && e.behaviour != EffectConfig::LIGHTNING) {
        behaviour.Fail("unknown behaviour \"" + e.behaviour + "\"");
    }
    const JsonValue frames = entry.Optional("frames");
    e.frames = frames.AsNameList();
    e.playTime = entry.Optional("playTime").AsFloatAtLeast(0.0f, e.playTime);
    // Frames with a pace are a frame animation unless the entry says otherwise.
    e.useAnimator = entry.Optional("useAnimator").AsBool(!e.frames.empty() && e.playTime > 0.0f);
    // These two checks matter when the entry sets useAnimator itself, since the default is true
    // only if both conditions already hold.
    if (e.useAnimator && e.frames.empty()) entry.Value().Fail("an animated effect needs frames");
    if (e.useAnimator && e.playTime <= 0.0f)
        entry.Value().Fail("an animated effect needs a playTime above 0");
    e.loopAnim = entry.Optional("loopAnim").AsBool(e.loopAnim);
    e.autoDespawn = entry.Optional("autoDespawn").AsBool(e.autoDespawn);
    e.timeDespawn = entry.Optional("timeDespawn").AsFloatAtLeast(0.0f, e.timeDespawn);
    e.fadeDie = entry.Optional("fadeDie").AsBool(e.fadeDie);
    e.timeStay = entry.Optional("timeStay").AsFloatAtLeast(0.0f, e.timeStay);
    e.timefade = entry.Optional("timefade").AsFloatAtLeast(0.0f, e.timefade);
    e.startAlpha = entry.Optional("startAlpha").AsFloatAtLeast(0.0f, e.startAlpha);
    e.sortingLayer = entry.Optional("sortingLayer").AsString(e.sortingLayer);
    e.sortingOrder = entry.Optional("sortingOrder").AsInt(e.sortingOrder);
    e.particles = ReadParticles(entry.Optional("particles"));
    // One frame without the animator is a still picture and passes. Several frames with playTime 0
    // and no useAnimator end up here, because the default above came out false.
    if (!e.useAnimator && e.frames.size() > 1) frames.Fail("several frames play only with useAnimator");
    entry.RejectUnknownFields();
    return e;
}

PickupConfig ReadPickup(JsonObject& entry) {
    PickupConfig p;
    p.name = entry.Field("name").AsNonEmptyString();
    p.sprite = entry.Field("sprite").AsNonEmptyString();
    p.frames = entry.Optional("frames").AsNameList();
    p.runAnim = entry.Optional("runAnim").AsBool(p.runAnim);
    p.animPlayTime = entry.Optional("animPlayTime").AsFloatAtLeast(0.0f, p.animPlayTime);
    // Unlike an effect, a pickup does not derive its animation flag from the frames. Frames
    // without runAnim are accepted, but runAnim without frames or a pace is not.
    if (p.runAnim && (p.frames.empty() || p.animPlayTime <= 0.0f)) {
        entry.Value().Fail("a flip-book pickup needs frames and an animPlayTime above 0");
    }
    p.colliderRadius = entry.Field("colliderRadius").AsPositiveFloat(p.colliderRadius);
    p.sortingLayer = entry.Optional("sortingLayer").AsString(p.sortingLayer);
    p.sortingOrder = entry.Optional("sortingOrder").AsInt(p.sortingOrder);
    entry.RejectUnknownFields();
    return p;
}

// Shared by both template lists: readOne turns one entry into a Config, and Config must have a
// name member for the duplicate test. The result keeps file order and stops short once FileOk is
// false, so the caller has to check the file before relying on it.
template <class Config, class ReadOne>
std::vector<Config> ReadTemplates(const JsonValue& list, ReadOne readOne) {
    std::vector<Config> out;
    std::set<std::string> names;
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        Config config = readOne(entry);
        // The second member of the insert result is false when the name is already in the set.
        // Names have to be unique because the Find methods return the first match, which would
        // leave a later template unreachable.
        if (!names.insert(config.name).second)
            entry.Field("name").Fail("repeats the name \"" + config.name + "\"");
        out.push_back(std::move(config));
    }
    return out;
}

// A name that must refer to a template or a clip: required ones must be given, optional ones may be empty.
template <class Find>
std::string ReadReference(JsonObject& file, std::string_view field, bool required, Find find,
                          const char* kind) {
    const JsonValue value = required ? file.Field(field) : file.Optional(field);
    std::string name = required ? value.AsNonEmptyString() : value.AsString();
    // An empty name passes without a lookup, which is how an optional reference stays unset. The
    // lookup is also skipped once the file has failed, so an unresolved name does not add a
    // follow-on error.
    if (!name.empty() && value.FileOk() && !find(name)) {
        value.Fail("names no " + std::string(kind) + " \"" + name + "\"");
    }
    return name;
}

// Sizes and times must be above 0, while textRandomOffset may be 0 for no scatter. The two names
// at the top are required but are not looked up among the templates.
void ReadText(JsonObject& file, DataSprite& out) {
    out.textImpactParent = file.Field("textImpactParent").AsNonEmptyString();
    out.textDamagePrefabs = file.Field("textDamagePrefabs").AsNonEmptyString();
    out.fadeTime = file.Optional("fadeTime").AsPositiveFloat(out.fadeTime);
    out.normalHitColor = file.Optional("normalHitColor").AsColor(out.normalHitColor);
    out.critHitColor = file.Optional("critHitColor").AsColor(out.critHitColor);
    out.healTextColor = file.Optional("healTextColor").AsColor(out.healTextColor);
    out.playerHitTextColor = file.Optional("playerHitTextColor").AsColor(out.playerHitTextColor);
    out.missTextColor = file.Optional("missTextColor").AsColor(out.missTextColor);
    out.missTextSize = file.Optional("missTextSize").AsPositiveFloat(out.missTextSize);
    out.missTextTime = file.Optional("missTextTime").AsPositiveFloat(out.missTextTime);
    out.normalTextSize = file.Optional("normalTextSize").AsPositiveFloat(out.normalTextSize);
    out.critTextSize = file.Optional("critTextSize").AsPositiveFloat(out.critTextSize);
    out.healTextSize = file.Optional("healTextSize").AsPositiveFloat(out.healTextSize);
    out.playerHitTextSize = file.Optional("playerHitTextSize").AsPositiveFloat(out.playerHitTextSize);
    out.normalTextTime = file.Optional("normalTextTime").AsPositiveFloat(out.normalTextTime);
    out.critTextTime = file.Optional("critTextTime").AsPositiveFloat(out.critTextTime);
    out.textRandomOffset = file.Optional("textRandomOffset").AsFloatAtLeast(0.0f, out.textRandomOffset);
    out.textUnitsPerSize = file.Optional("textUnitsPerSize").AsPositiveFloat(out.textUnitsPerSize);
}

void ReadPickups(JsonObject& file, DataSprite& out) {
    // Both lookups capture out by reference and search its template lists, so those lists must be
    // complete before this function is called.
    auto pickup = [&out](const std::string& name) { return out.FindPickup(name) != nullptr; };
    auto effect = [&out](const std::string& name) { return out.FindEffect(name) != nullptr; };
    out.ingameItemPrefabs = ReadReference(file, "ingameItemPrefabs", true, pickup, "pickup template");
    out.coinItemPrfabs = ReadReference(file, "coinItemPrfabs", true, pickup, "pickup template");
    // The chest names are stored as given; unlike the item and coin names, they are not resolved
    // against pickupTemplates.
    out.chestInGamePrefabs = file.Optional("chestInGamePrefabs").AsString();
    out.bossChestDirection = file.Optional("bossChestDirection").AsString();
    out.fxItem = ReadReference(file, "fxItem", true, effect, "effect template");
    out.fxReviceChest = ReadReference(file, "fxReviceChest", false, effect, "effect template");
    const JsonValue speed = file.Field("itemFlySpeed");
    // The starting speed must be above 0, but the increase may be 0, which keeps the speed
    // constant.
    out.itemFlySpeed = speed.AsPositiveFloat();
    out.itemFlySpeedIncrease = file.Field("itemFlySpeedIncrease").AsFloatAtLeast(0.0f);
    out.itemFlyTime = file.Optional("itemFlyTime").AsFloatAtLeast(0.0f, out.itemFlyTime);
    out.flyBackDistance = file.Optional("flyBackDistance").AsFloatAtLeast(0.0f, out.flyBackDistance);
    out.iconSmallCoin = file.Field("iconSmallCoin").AsNonEmptyString();
    out.iconHeal = file.Field("iconHeal").AsNonEmptyString();
    out.iconBossChest = file.Optional("iconBossChest").AsString();
    out.iconKey = file.Optional("iconKey").AsString();
    out.coinSO = file.Optional("coinSO").AsInt(out.coinSO);
    out.itemSO = file.Optional("itemSO").AsInt(out.itemSO);
    out.bossChestSO = file.Optional("bossChestSO").AsInt(out.bossChestSO);
}

void ReadEffects(JsonObject& file, const DataSound& sounds, DataSprite& out) {
    auto effect = [&out](const std::string& name) { return out.FindEffect(name) != nullptr; };
    // Sound names are resolved against the clips of sounds, not against anything in this
    // catalogue, so this lookup does not depend on out.
    auto clip = [&sounds](const std::string& name) { return sounds.clips.Contains(name); };
    out.fxReviceSkill = ReadReference(file, "fxReviceSkill", true, effect, "effect template");
    out.fxUiUpgare = ReadReference(file, "fxUiUpgare", true, effect, "effect template");
    // This is a plain list of names, kept without checking them against the effect templates.
    out.ElectricShockSprite = file.Optional("ElectricShockSprite").AsNameList();
    out.fxEnemyDie = ReadReference(file, "fxEnemyDie", true, effect, "effect template");
    out.enemyExploseFx = ReadReference(file, "enemyExploseFx", true, effect, "effect template");
    out.fxEnemyDie1 = ReadReference(file, "fxEnemyDie1", false, effect, "effect template");
    // Both this sound and fxEnemyDie1 may be left empty; the other effect references here are
    // required.
    out.enemyExploseSfx = ReadReference(file, "enemyExploseSfx", false, clip, "sound clip");
    out.fxBurn = ReadReference(file, "fxBurn", true, effect, "effect template");
    out.fxSlow = ReadReference(file, "fxSlow", true, effect, "effect template");
    out.fxHitBlood = ReadReference(file, "fxHitBlood", true, effect, "effect template");
    out.fxHitSpark = ReadReference(file, "fxHitSpark", true, effect, "effect template");
}

}  // namespace

// Searches the list from the front for an exact, case-sensitive match and returns null when there
// is none. The pointer refers to an element of effectTemplates, so it is valid only until that
// vector is changed or its owner is destroyed.
const EffectConfig* DataSprite::FindEffect(const std::string& name) const {
    auto it = std::find_if(effectTemplates.begin(), effectTemplates.end(),
                           [&name](const EffectConfig& e) { return e.name == name; });
    return it == effectTemplates.end() ? nullptr : &*it;
}

// Works like FindEffect on pickupTemplates, with the same null result and the same limit on how
// long the pointer is valid.
const PickupConfig* DataSprite::FindPickup(const std::string& name) const {
    auto it = std::find_if(pickupTemplates.begin(), pickupTemplates.end(),
                           [&name](const PickupConfig& p) { return p.name == name; });
    return it == pickupTemplates.end() ? nullptr : &*it;
}

void DataSprite::Read(const JsonValue& root, const DataSound& sounds, DataSprite& out) {
    JsonObject file = root.AsObject();
    out.effectTemplates = ReadTemplates<EffectConfig>(file.Field("effectTemplates"), ReadEffect);
    out.pickupTemplates = ReadTemplates<PickupConfig>(file.Field("pickupTemplates"), ReadPickup);
    // After a failure the template lists may be cut short, and names that are really in the file
    // could not be resolved. Stopping here leaves all the later fields of out as they were, so a
    // caller must not use out when the file has failed.
    if (!root.FileOk()) return;
    ReadText(file, out);
    ReadPickups(file, out);
    ReadEffects(file, sounds, out);
    file.RejectUnknownFields();
}
