#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// One member per playable character; stored in the profile as integers and as map keys by name.
enum class EIdChar : int32_t {
    Char_1 = 0,
    Char_2 = 1,
    Char_3 = 2,
    Char_4 = 3,
    Char_5 = 4,
    Char_6 = 5,
    Char_7 = 6,
    Char_8 = 7,
    Char_9 = 8,
    Char_10 = 9,
    Char_11 = 10,
    Char_12 = 11,
    Char_13 = 12,
    Char_14 = 13,
    Char_15 = 14,
    Char_16 = 15,
    Char_17 = 16,
    Char_18 = 17,
    Char_19 = 18,
    Char_20 = 19,
    Char_21 = 20,
    Char_22 = 21,
    Char_23 = 22,
};

template <>
struct EnumInfo<EIdChar> {
    static constexpr std::string_view TYPE_NAME = "EIdChar";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 23> NAMES = {
        "Char_1",  "Char_2",  "Char_3",  "Char_4",  "Char_5",  "Char_6",  "Char_7",  "Char_8",
        "Char_9",  "Char_10", "Char_11", "Char_12", "Char_13", "Char_14", "Char_15", "Char_16",
        "Char_17", "Char_18", "Char_19", "Char_20", "Char_21", "Char_22", "Char_23",
    };
};
