#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

enum class EWeaponClass : int32_t {
    None = 0,
    Blade = 1,
    Assasin = 2,
    Element = 3,
    Staff = 4,
    Heavy = 5,
    Gun = 6,
    Explose = 7,
    Unarmed = 8,
    Bow = 9,
};

template <>
struct EnumInfo<EWeaponClass> {
    static constexpr std::string_view TYPE_NAME = "EWeaponClass";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 10> NAMES = {
        "None", "Blade", "Assasin", "Element", "Staff", "Heavy", "Gun", "Explose", "Unarmed", "Bow",
    };
};
