#pragma once

#include <cstdint>

// Slot index plus generation: a destroyed object's slot may be reused, but never with the same id.
struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};
