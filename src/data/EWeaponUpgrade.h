#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// The upgrade names of a weapon's star-upgrade strings.
enum class EWeaponUpgrade : int32_t {
    Add_Damage = 0,
    Add_AttackSpeed = 1,
    Add_Piercing = 2,
    Add_Effect_Hit = 3,
    Add_Special_Float = 4,
    Add_Special_Int = 5,
    Add_Bullet_Numb = 6,
    Add_Range = 7,
};

template <>
struct EnumInfo<EWeaponUpgrade> {
    static constexpr std::string_view TYPE_NAME = "EWeaponUpgrade";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 8> NAMES = {
        "Add_Damage",        "Add_AttackSpeed", "Add_Piercing",    "Add_Effect_Hit",
        "Add_Special_Float", "Add_Special_Int", "Add_Bullet_Numb", "Add_Range",
    };
};
