/*
 * Turns an authored character entry into its state at one level, from which the upgrade price and
 * the bonus text are derived.
 */
#include "data/CharacterConfig.h"

#include <array>
#include <cmath>

#include "data/CompositeFormat.h"
#include "data/DataCost.h"
#include "data/TextKey.h"

// The level is not clamped, so a level outside 1 to 10 extrapolates the line. With start 10 and
// end 28, level 4 gives 10 + 18 / 9 * 3 = 16.
CharacterConfig::CharacterConfig(const CharacterDataConfig& config, int32_t level)
    : charLevel(level),
      charID(config.charID),
      charName(config.charName),
      charWord(config.charWord),
      charDesc(config.charDesc),
      unlockType(config.unlockType),
      unlockValueString(config.unlockValueString),
      unlockValueInt(config.unlockValueInt),
      value1(CharacterDataConfig::GetLevelValue(level, config.startValue1, config.endValue1)),
      value2(CharacterDataConfig::GetLevelValue(level, config.startValue2, config.endValue2)),
      value3(CharacterDataConfig::GetLevelValue(level, config.startValue3, config.endValue3)),
      value4(CharacterDataConfig::GetLevelValue(level, config.startValue4, config.endValue4)),
      visualText(config.visualText),
      startWeapon(config.startWeapon),
      maxLevelWeapon(config.maxLevelWeapon) {}

int32_t CharacterConfig::GetUpgradeCost(const DataCost& cost) const {
    // The loaded cost table ends one level below the maximum, so the maximum level must not be
    // looked up.
    return MaxLevel() ? 0 : cost.GetCharacterCost(charLevel);
}

std::string CharacterConfig::GetVisualText() const {
    // The order fixes the placeholders: value1 fills {0} and value4 fills {3}. The size is the
    // same constant that templates are checked against on loading.
    const std::array<FormatArg, CharacterDataConfig::VISUAL_ARG_COUNT> args = {
        std::fabs(value1),
        std::fabs(value2),
        std::fabs(value3),
        std::fabs(value4),
    };
    return CompositeFormat::Format(TextKey::Text(visualText), args);
}
