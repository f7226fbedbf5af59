#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

enum class EWeaponType : int32_t {
    Mele = 0,
    Range = 1,
};

template <>
struct EnumInfo<EWeaponType> {
    static constexpr std::string_view TYPE_NAME = "EWeaponType";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 2> NAMES = {
        "Mele",
        "Range",
    };
};
