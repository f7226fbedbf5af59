#pragma once

#include <cstdint>
#include <string>

#include "data/CharacterDataConfig.h"

class DataCost;

// A character at one level: the authored entry with its four values interpolated for that level.
// unlockDesc stays empty here: its text depends on the player's profile, which the character rules
// fill in.
struct CharacterConfig {
    int32_t charLevel = 1;
    EIdChar charID = EIdChar::Char_1;
    std::string charName;
    std::string charWord;
    std::string charDesc;
    ECharacterUnlockType unlockType = ECharacterUnlockType::Free_Unlock;
    std::string unlockValueString;
    int32_t unlockValueInt = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    std::string visualText;
    std::string startWeapon;
    std::string maxLevelWeapon;
    std::string unlockDesc;

    CharacterConfig() = default;
    CharacterConfig(const CharacterDataConfig& config, int32_t level);

    bool MaxLevel() const { return charLevel == CharacterDataConfig::MAX_LEVEL; }
    // The hero pieces that raise this character to the next level; 0 at the maximum level.
    int32_t GetUpgradeCost(const DataCost& cost) const;
    // The text visualText names, in the current language, filled with the absolute values: a drawback
    // reads as a positive number, its sign is applied only when the bonus is added to the run.
    std::string GetVisualText() const;
};
