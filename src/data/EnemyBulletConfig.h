#pragma once

#include <string>

// One enemy projectile template of enemies.json.
struct EnemyBulletConfig {
    std::string id;
    std::string sprite;
    // Radius of its trigger in world units.
    float radius = 0.12f;
    // Effect played where it hits the player; empty for none.
    std::string hitFx;
    float fxScale = 1.0f;
    bool piecring = false;
    bool isRotate = false;
    bool stay = false;
    // Degrees per second while isRotate.
    float rotateSpeed = 0.0f;
};
