/*
 * Loads the player's tuning from the parsed document into a DataPlayerUnit. Plain numbers are read
 * directly in Read, while the arms, joystick, rig and two sprite tables each have a helper that
 * returns a finished value. The sprite tables are checked for completeness here, so that Sprite
 * can find each listed role after a successful load.
 */
#include "data/DataPlayerUnit.h"

#include <array>
#include <string_view>

#include "data/JsonObject.h"
#include "data/WeaponTemplate.h"

namespace {

// The exact set of keys for the sprites table: each role is required and other keys are rejected.
// A new role has to be added here before it can be authored.
constexpr std::array<std::string_view, 9> SPRITE_ROLES = {"hpBarBack",    "hpBarFill",    "shadow",
                                                          "graveStone",   "shield",       "chatBox",
                                                          "joystickBase", "joystickKnob", "joystickArrow"};

// A missing value skips the length message, so a wrong length is reported only for a point that
// was really written. [1.5, 2] gives x 1.5 and y 2.
Vector2 ReadPoint(const JsonValue& value) {
    if (!value.IsMissing() && value.ArraySize() != 2) {
        value.Fail("must be a point [x, y]");
        return {};
    }
    return {value.At(0).AsFloat(), value.At(1).AsFloat()};
}

// Arms keep their authored order. The count must be from 1 to MAX_ARMS, so with a limit of 6 both
// an empty list and one of 7 fail and return no arms.
std::vector<PlayerArmConfig> ReadArms(const JsonValue& value) {
    std::vector<PlayerArmConfig> arms;
    const size_t count = value.ArraySize();
    if (!value.IsMissing() && (count == 0 || count > DataPlayerUnit::MAX_ARMS)) {
        value.Fail("must hold 1 to " + std::to_string(DataPlayerUnit::MAX_ARMS) + " arms");
        return arms;
    }
    for (size_t i = 0; i < count && value.FileOk(); ++i) {
        JsonObject entry = value.At(i).AsObject();
        PlayerArmConfig arm;
        arm.angle = entry.Field("angle").AsFloat();
        arm.reach = entry.Field("reach").AsFloatAtLeast(0.0f);
        entry.RejectUnknownFields();
        arms.push_back(arm);
    }
    return arms;
}

// The two sizes and the rest point are required. The remaining settings are optional and hand the
// member's current value in as the fallback.
JoystickConfig ReadJoystick(const JsonValue& value) {
    JoystickConfig joystick;
    JsonObject entry = value.AsObject();
    joystick.baseSize = entry.Field("baseSize").AsPositiveFloat(joystick.baseSize);
    joystick.knobSize = entry.Field("knobSize").AsPositiveFloat(joystick.knobSize);
    const Vector2 rest = ReadPoint(entry.Field("rest"));
    joystick.restX = rest.x;
    joystick.restY = rest.y;
    joystick.speedDeltaDrag = entry.Optional("speedDeltaDrag").AsPositiveFloat(joystick.speedDeltaDrag);
    joystick.JoyRadius = entry.Optional("JoyRadius").AsPositiveFloat(joystick.JoyRadius);
    joystick.JoyScaleBG = entry.Optional("JoyScaleBG").AsPositiveFloat(joystick.JoyScaleBG);
    joystick.JoyScaleTouch = entry.Optional("JoyScaleTouch").AsPositiveFloat(joystick.JoyScaleTouch);
    joystick.bShowDirection = entry.Optional("bShowDirection").AsBool(joystick.bShowDirection);
    entry.RejectUnknownFields();
    return joystick;
}

// All points and motion values are required. The two frequencies must be above 0, but the bobs and
// the arm swing may be 0, which gives no movement.
CharacterRigConfig ReadRig(const JsonValue& value) {
    CharacterRigConfig rig;
    JsonObject entry = value.AsObject();
    rig.body = ReadPoint(entry.Field("body"));
    rig.head = ReadPoint(entry.Field("head"));
    rig.hat = ReadPoint(entry.Field("hat"));
    rig.backArm = ReadPoint(entry.Field("backArm"));
    rig.frontArm = ReadPoint(entry.Field("frontArm"));
    rig.armRoot = ReadPoint(entry.Field("armRoot"));
    rig.bubble = ReadPoint(entry.Field("bubble"));
    rig.hpBar = ReadPoint(entry.Field("hpBar"));
    rig.idleFrequency = entry.Field("idleFrequency").AsPositiveFloat(rig.idleFrequency);
    rig.walkFrequency = entry.Field("walkFrequency").AsPositiveFloat(rig.walkFrequency);
    rig.idleBob = entry.Field("idleBob").AsFloatAtLeast(0.0f);
    rig.walkBob = entry.Field("walkBob").AsFloatAtLeast(0.0f);
    rig.walkArmSwing = entry.Field("walkArmSwing").AsFloatAtLeast(0.0f);
    entry.RejectUnknownFields();
    return rig;
}

// Checks the keys in both directions: the first loop refuses a key that is not a ranged behaviour,
// and the second refuses a table that lacks one. Together they leave exactly one sprite for each
// entry of RANGE_BEHAVIOURS.
std::map<std::string, std::string> ReadBulletSprites(const JsonValue& value) {
    std::map<std::string, std::string> sprites;
    JsonObject table = value.AsObject();
    for (const std::string& behaviour : table.Keys()) {
        // Fetched before the key is tested so that the failure can point at the offending member.
        const JsonValue member = value.Member(behaviour);
        if (!WeaponTemplate::IsOneOf(WeaponTemplate::RANGE_BEHAVIOURS, behaviour)) {
            member.Fail("not a ranged weapon behaviour");
            return sprites;
        }
        sprites.emplace(behaviour, member.AsNonEmptyString());
    }
    for (std::string_view behaviour : WeaponTemplate::RANGE_BEHAVIOURS) {
        if (!sprites.contains(std::string(behaviour))) {
            value.Fail("missing sprite for " + std::string(behaviour));
            // Only the first missing behaviour is reported.
            break;
        }
    }
    return sprites;
}

std::map<std::string, std::string> ReadSprites(const JsonValue& value) {
    std::map<std::string, std::string> sprites;
    JsonObject table = value.AsObject();
    for (std::string_view role : SPRITE_ROLES) {
        // Driven by the role list, not by the keys in the file, so a role left out is noticed as a
        // missing field.
        sprites.emplace(std::string(role), table.Field(role).AsNonEmptyString());
    }
    table.RejectUnknownFields();
    return sprites;
}

}  // namespace

const std::string& DataPlayerUnit::Sprite(const std::string& role) const {
    // The method returns a reference, so the fallback has to outlive the call. A static empty
    // string does, where a local one would dangle.
    static const std::string NONE;
    // find leaves the map unchanged, whereas operator[] would insert an unknown role and does not
    // compile in a const method.
    const auto it = sprites.find(role);
    return it != sprites.end() ? it->second : NONE;
}

void DataPlayerUnit::Read(const JsonValue& root, DataPlayerUnit& out) {
    JsonObject file = root.AsObject();
    out.baseMaxHp = file.Field("baseMaxHp").AsPositiveFloat(out.baseMaxHp);
    // The absorb range and the base range may be 0; the other base values in this group must be
    // above 0.
    out.baseAbsorbRange = file.Field("baseAbsorbRange").AsFloatAtLeast(0.0f, out.baseAbsorbRange);
    out.baseMoveSpeed = file.Field("baseMoveSpeed").AsPositiveFloat(out.baseMoveSpeed);
    out.baseRange = file.Field("baseRange").AsFloatAtLeast(0.0f, out.baseRange);
    out.baseAttackTime = file.Field("baseAttackTime").AsPositiveFloat(out.baseAttackTime);
    out.rangeRatio = file.Optional("rangeRatio").AsPositiveFloat(out.rangeRatio);
    out.uiMoveSpeed = file.Field("uiMoveSpeed").AsPositiveFloat(out.uiMoveSpeed);
    // Limited to 1 through MAX_RANGE_CHECK, because the value sets how many physics queries a scan
    // may make.
    out.MaxRangeCheck = file.Optional("MaxRangeCheck").AsFloatInRange(1.0f, MAX_RANGE_CHECK, out.MaxRangeCheck);
    out.bodyRadius = file.Field("bodyRadius").AsPositiveFloat(out.bodyRadius);
    out.bulletRadius = file.Field("bulletRadius").AsPositiveFloat(out.bulletRadius);
    out.arms = ReadArms(file.Field("arms"));
    out.joystick = ReadJoystick(file.Field("joystick"));
    out.rig = ReadRig(file.Field("rig"));
    out.bulletSprite = ReadBulletSprites(file.Field("bulletSprite"));
    out.sprites = ReadSprites(file.Field("sprites"));
    file.RejectUnknownFields();
}
