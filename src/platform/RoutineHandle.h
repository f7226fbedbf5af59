#pragma once

#include <cstdint>

// Names one started routine. A handle outlives its routine harmlessly: stopping a finished or
// stopped routine does nothing.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool valid() const { return index != UINT32_MAX; }
};
