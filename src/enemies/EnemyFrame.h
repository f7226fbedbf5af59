#pragma once

#include <algorithm>
#include <limits>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

// What every enemy reads about the world in one frame: the player, the visible rectangle and the map.
// The spawner fills it once before it updates its enemies, so a frame of thousands of enemies costs
// one look-up of each, and every enemy sees the same player position.
struct EnemyFrame {
    // Sprites further off screen than this are hidden.
    static constexpr float SCREEN_MARGIN = 3.0f;
    static constexpr float UNBOUNDED = std::numeric_limits<float>::max();

    Vector3 playerPosition{};
    bool playerAlive = false;
    // The player's body: a contact zone reaches it at its own radius plus this one.
    Vector2 playerBodyCenter{};
    float playerRadius = 0.0f;
    // The screen rectangle already widened by SCREEN_MARGIN.
    float screenLeft = -UNBOUNDED;
    float screenRight = UNBOUNDED;
    float screenBottom = -UNBOUNDED;
    float screenTop = UNBOUNDED;
    Vector2 mapMin{-UNBOUNDED, -UNBOUNDED};
    Vector2 mapMax{UNBOUNDED, UNBOUNDED};

    bool IsInScreen(const Vector3& p) const {
        return p.x > screenLeft && p.x < screenRight && p.y > screenBottom && p.y < screenTop;
    }
    Vector2 ClampInMap(const Vector2& p) const {
        return {std::clamp(p.x, mapMin.x, mapMax.x), std::clamp(p.y, mapMin.y, mapMax.y)};
    }
};
