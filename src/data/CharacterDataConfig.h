#pragma once

#include <cstdint>
#include <string>

#include "data/ECharacterUnlockType.h"
#include "data/EIdChar.h"

// One character of characters.json. The four tuning values are authored for level 1 (start) and
// level 10 (end); what each means for a character is fixed by the character bonus rules.
struct CharacterDataConfig {
    static constexpr int32_t MAX_LEVEL = 10;
    // Number of arguments a visualText template is filled with: {0}..{3} are the four values.
    static constexpr int VISUAL_ARG_COUNT = 4;

    EIdChar charID = EIdChar::Char_1;
    std::string charName;
    std::string charWord;
    std::string charDesc;
    ECharacterUnlockType unlockType = ECharacterUnlockType::Free_Unlock;
    // For Win_With_Character: the EIdChar member name of the other character.
    std::string unlockValueString;
    int32_t unlockValueInt = 0;
    float startValue1 = 0.0f;
    float endValue1 = 0.0f;
    float startValue2 = 0.0f;
    float endValue2 = 0.0f;
    float startValue3 = 0.0f;
    float endValue3 = 0.0f;
    float startValue4 = 0.0f;
    float endValue4 = 0.0f;
    std::string visualText;
    std::string startWeapon;
    std::string maxLevelWeapon;

    // Linear from valueStart at level 1 to valueEnd at level 10, evaluated in float in exactly this
    // order so that every level gives the same number on every platform.
    static float GetLevelValue(int32_t level, float valueStart, float valueEnd) {
        return valueStart + (valueEnd - valueStart) / 9.0f * static_cast<float>(level - 1);
    }
};
