#pragma once

#include <cstdint>

// What a floating number shows: it picks the colour and the size the text grows to.
enum class ETextDamageType : int32_t {
    Hit = 0,
    Crit = 1,
    PlayerHit = 2,
    Heal = 3,
};
