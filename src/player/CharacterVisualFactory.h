#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/CharacterRigConfig.h"
#include "platform/Sprite.h"

class DataCharacter;
class DataPlayerUnit;
class DataWeapon;
class GameObject;
class Scene;
class SpriteCache;

// Builds the visual template of every character, named after its visual: a rig of body, head, hat and
// two arms drawn from the sprites "<visual>_body", "<visual>_head", "<visual>_hat" and "<visual>_arm",
// holding its start weapon (and at the top level its max-level weapon) as the display weapon.
class CharacterVisualFactory {
public:
    // The sprite name suffixes a character's visual needs, for the start-up check.
    static constexpr std::string_view BODY_SUFFIX = "_body";
    static constexpr std::string_view HEAD_SUFFIX = "_head";
    static constexpr std::string_view HAT_SUFFIX = "_hat";
    static constexpr std::string_view ARM_SUFFIX = "_arm";
    static constexpr std::array<std::string_view, 4> PART_SUFFIXES = {BODY_SUFFIX, HEAD_SUFFIX, HAT_SUFFIX,
                                                                      ARM_SUFFIX};

    struct Look {
        std::string name;
        Sprite body;
        Sprite head;
        Sprite hat;
        Sprite arm;
        Sprite shadow;
        Sprite chatBox;
        Sprite weapon1;
        Sprite weapon2;
        CharacterRigConfig rig;
    };

    static void Register(Scene& scene, const DataCharacter& characters, const DataWeapon& weapons,
                         const DataPlayerUnit& unit, const SpriteCache& sprites);
    static GameObject* Build(Scene& scene, const Look& look);
};
