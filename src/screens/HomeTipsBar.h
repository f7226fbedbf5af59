#pragma once

#include "platform/Vector2.h"

class GameObject;
class UiCanvas;
class UiText;

// The dark strip along the bottom edge that the tips scroll across.
class HomeTipsBar {
public:
    static constexpr float TOP = 1196.0f;
    static constexpr Vector2 SIZE{720.0f, 56.0f};
    static constexpr float TEXT_TOP = TOP + 8.0f;
    // Wider than the screen: the line is moved across the strip from beyond either edge.
    static constexpr Vector2 TEXT_SIZE{900.0f, 40.0f};

    UiText* txtTips = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
