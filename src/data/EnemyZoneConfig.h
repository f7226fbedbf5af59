#pragma once

#include <string>

#include "platform/Vector2.h"

// One hazard-zone template of enemies.json: a circle when circle is set, else a box, in world units
// before the zone's own size factor.
struct EnemyZoneConfig {
    std::string id;
    bool circle = false;
    float radius = 0.0f;
    Vector2 boxSize{};
    // Effect played when it strikes; empty for none.
    std::string fx;
    float fxScale = 1.0f;
    std::string outlineSprite;
    std::string markerSprite;
};
