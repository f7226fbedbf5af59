#pragma once

#include <cstdint>
#include <string_view>

class CollisionMatrix;

// The one place that says which collision layers meet in trigger detection. The layers of the
// constant table keep their index there; pickups get a layer of their own after them, since the
// table names none for them. Overlap queries pass their own masks and are not affected.
class PhysicsLayers {
public:
    static constexpr int PICKUP = 8;
    static constexpr std::string_view PICKUP_NAME = "Pickup";

    static void Configure(CollisionMatrix& matrix);
    // The bit of a named layer, 0 when no layer has that name.
    static uint32_t Mask(std::string_view name);
    static int Index(std::string_view name);
};
