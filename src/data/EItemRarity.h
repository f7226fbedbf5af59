#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// Shared by items, weapons and skills. There is deliberately no member 0.
enum class EItemRarity : int32_t {
    Common = 1,
    Great = 2,
    Rare = 3,
    Mythic = 4,
    Legend = 5,
};

template <>
struct EnumInfo<EItemRarity> {
    static constexpr std::string_view TYPE_NAME = "EItemRarity";
    static constexpr int32_t FIRST = 1;
    static constexpr std::array<std::string_view, 5> NAMES = {
        "Common", "Great", "Rare", "Mythic", "Legend",
    };
};
