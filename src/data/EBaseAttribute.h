#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// The ten base stats; the names are also the words item data uses for them.
enum class EBaseAttribute : int32_t {
    Hp = 0,
    HpRegen = 1,
    LifeLeech = 2,
    Damage = 3,
    AttackSpeed = 4,
    CritChance = 5,
    MoveSpeed = 6,
    Evasion = 7,
    Armor = 8,
    AttackRange = 9,
};

template <>
struct EnumInfo<EBaseAttribute> {
    static constexpr std::string_view TYPE_NAME = "EBaseAttribute";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 10> NAMES = {
        "Hp",         "HpRegen",   "LifeLeech", "Damage", "AttackSpeed",
        "CritChance", "MoveSpeed", "Evasion",   "Armor",  "AttackRange",
    };
};
