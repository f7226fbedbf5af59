#pragma once

#include "data/EIdChar.h"
#include "data/WheelReward.h"

// One segment of the lucky wheel. A character segment gives its character while it is not owned and
// pays reward.value in hero pieces once it is.
struct WheelSegmentConfig {
    WheelReward reward;
    bool isCharcterReward = false;
    EIdChar idChar = EIdChar::Char_1;
};
