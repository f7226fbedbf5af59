#pragma once

#include <string>

// A rope template of enemies.json: a sprite one world unit long along x, stretched to its length.
struct EnemyRopeConfig {
    std::string id;
    std::string sprite;
};
