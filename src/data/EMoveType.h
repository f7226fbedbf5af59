#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// How an enemy walks: straight at the player, at the player until close and then away, or from one
// random point of the map to the next.
enum class EMoveType : int32_t {
    Chase = 0,
    ChaseEvade = 1,
    Random = 2,
};

template <>
struct EnumInfo<EMoveType> {
    static constexpr std::string_view TYPE_NAME = "EMoveType";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 3> NAMES = {
        "Chase",
        "ChaseEvade",
        "Random",
    };
};
