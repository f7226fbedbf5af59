#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

enum class EAttackType : int32_t {
    Sweep = 0,
    Thrust = 1,
    Shot = 2,
    Special = 3,
    Throw = 4,
};

template <>
struct EnumInfo<EAttackType> {
    static constexpr std::string_view TYPE_NAME = "EAttackType";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 5> NAMES = {
        "Sweep", "Thrust", "Shot", "Special", "Throw",
    };
};
