#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// How an owned item changes the run's stats at every recomputation.
enum class EItemEffect : int32_t {
    Attribute = 0,
    Special_Effect = 1,
    Class_Attribute = 2,
    Attribute_Link = 3,
    Attribute_Stack = 4,
    Attribute_When_Kill = 5,
};

template <>
struct EnumInfo<EItemEffect> {
    static constexpr std::string_view TYPE_NAME = "EItemEffect";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 6> NAMES = {
        "Attribute",      "Special_Effect",  "Class_Attribute",
        "Attribute_Link", "Attribute_Stack", "Attribute_When_Kill",
    };
};
