#pragma once

#include <cstdint>

// What one lucky-wheel segment pays and how likely it is to win, relative to the other segments.
struct WheelReward {
    int32_t value = 0;
    float rate = 0.0f;
};
