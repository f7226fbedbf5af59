#pragma once

#include <cstdint>
#include <string>

#include "data/JsonValue.h"

// The breakable supply the spawner drops during a day.
struct FoodCanConfig {
    std::string name;
    std::string sprite;
    float baseHp = 10.0f;
    int32_t coinDrop = 5;
    float colliderRadius = 0.35f;
};

// The blinking mark that announces a food can.
struct FoodCanMarkConfig {
    std::string name;
    std::string sprite;
    float animTime = 2.0f;
    float animInterval = 0.25f;
};

// arena.json: the arena's size and look, and the food can with its mark.
class DataArena {
public:
    // Random item positions keep a unit from every edge, so a side must leave room for them.
    static constexpr float MIN_SIDE = 4.0f;
    // The border is one object per post: these keep the arena's object count in the thousands.
    static constexpr float MAX_SIDE = 200.0f;
    static constexpr float MIN_BORDER_SPACING = 0.25f;

    float width = 40.0f;
    float height = 30.0f;
    std::string groundSprite;
    // Drawn all around the rectangle, one every borderSpacing units.
    std::string borderSprite;
    float borderSpacing = 1.0f;
    FoodCanConfig foodCan;
    FoodCanMarkConfig foodCanMark;

    static void Read(const JsonValue& root, DataArena& out);
};
