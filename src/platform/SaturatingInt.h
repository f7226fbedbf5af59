#pragma once

#include <cstdint>

// Counters and purses that only ever grow or shrink by sums: at the edge of int32_t they stop there
// instead of wrapping round to the other sign.
class SaturatingInt {
public:
    static int32_t Add(int32_t value, int32_t amount);
};
