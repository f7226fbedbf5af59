#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

enum class ECharacterUnlockType : int32_t {
    Coin_In_Game = 0,
    Kill_Count = 1,
    Spend_Coin_In_Game = 2,
    Difficult_Win = 3,
    Attribute_In_Game = 4,
    Win_With_Character = 5,
    Free_Unlock = 6,
    Die_Count = 7,
    Lucky_Wheel = 8,
    Daily_Login = 9,
};

template <>
struct EnumInfo<ECharacterUnlockType> {
    static constexpr std::string_view TYPE_NAME = "ECharacterUnlockType";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 10> NAMES = {
        "Coin_In_Game",       "Kill_Count",  "Spend_Coin_In_Game", "Difficult_Win", "Attribute_In_Game",
        "Win_With_Character", "Free_Unlock", "Die_Count",          "Lucky_Wheel",   "Daily_Login",
    };
};
