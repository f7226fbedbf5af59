#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// The kinds of pickup lying in the arena.
enum class EItemInGame : int32_t {
    coin = 0,
    Heal = 1,
    Chest = 2,
};

template <>
struct EnumInfo<EItemInGame> {
    static constexpr std::string_view TYPE_NAME = "EItemInGame";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 3> NAMES = {"coin", "Heal", "Chest"};
};
