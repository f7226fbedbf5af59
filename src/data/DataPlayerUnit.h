#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/CharacterRigConfig.h"
#include "data/JoystickConfig.h"
#include "data/JsonValue.h"
#include "data/PlayerArmConfig.h"

// player.json: the tuning of the player object, its weapon arms, the joystick, the character rig and
// the sprites the player's own objects are drawn with.
class DataPlayerUnit {
public:
    static constexpr size_t MAX_ARMS = 6;
    // Each ring of the enemy scan is one physics query; past the largest arena's diagonal none can hit.
    static constexpr float MAX_RANGE_CHECK = 300.0f;

    float baseMaxHp = 100.0f;
    float baseAbsorbRange = 1.5f;
    float baseMoveSpeed = 4.0f;
    float baseRange = 1.0f;
    float baseAttackTime = 0.3f;
    float rangeRatio = 100.0f;
    float uiMoveSpeed = 1.2f;
    float MaxRangeCheck = 5.0f;
    float bodyRadius = 0.3f;
    float bulletRadius = 0.12f;
    std::vector<PlayerArmConfig> arms;
    JoystickConfig joystick;
    CharacterRigConfig rig;
    // Projectile sprite by weapon behaviour; thrown weapons fly as their own sprite.
    std::map<std::string, std::string> bulletSprite;
    // Sprites of the player's own objects, by role: hpBarBack, hpBarFill, shadow, graveStone, shield,
    // chatBox, joystickBase, joystickKnob, joystickArrow.
    std::map<std::string, std::string> sprites;

    // The sprite for a role; empty when none is authored.
    const std::string& Sprite(const std::string& role) const;

    static void Read(const JsonValue& root, DataPlayerUnit& out);
};
