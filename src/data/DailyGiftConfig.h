#pragma once

#include <cstdint>

#include "data/EIdChar.h"

// One day's gift of the daily login: hero pieces, or a character when isHeroReward.
struct DailyGiftConfig {
    int32_t dayId = 1;
    int32_t heroPieceValue = 0;
    bool isHeroReward = false;
    EIdChar idChar = EIdChar::Char_1;
};
