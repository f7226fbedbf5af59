#pragma once

#include <cstdint>

// The three chests of the chest popup, from the plainest up.
enum class TypeChest : int32_t {
    Wooden = 0,
    Silver = 1,
    Golden = 2,
};
