#pragma once

#include <cstdint>

// Only Gameplay lets the day's countdown run and the player take damage.
enum class GameState : int32_t {
    MainUi = 0,
    Gameplay = 1,
    Pause = 2,
};
