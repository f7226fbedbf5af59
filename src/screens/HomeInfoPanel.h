/*
 * Fixes the card's geometry and exposes the labels and the button that Build creates.
 */
#pragma once

#include "platform/Color.h"
#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// The card under the character: its name, level, bonus or story, the unlock condition, and the
// button that opens the description.
class HomeInfoPanel {
public:
    // The character's shadow ends at 636, so this leaves a gap of 14 under it.
    static constexpr float TOP = 650.0f;
    static constexpr Vector2 SIZE{660.0f, 220.0f};
    static constexpr Vector2 NAME_AT{28.0f, 18.0f};
    static constexpr Vector2 NAME_SIZE{380.0f, 50.0f};
    // Counted from the card's right edge, where negative means inwards; DESC_BUTTON_AT works the
    // same way.
    static constexpr Vector2 LEVEL_AT{-90.0f, 20.0f};
    static constexpr Vector2 LEVEL_SIZE{150.0f, 46.0f};
    static constexpr float LEVEL_INSET = 6.0f;
    static constexpr Color LEVEL_PILL{0.10f, 0.11f, 0.20f, 1.0f};
    static constexpr Vector2 DESC_BUTTON_AT{-20.0f, 16.0f};
    static constexpr Vector2 DESC_BUTTON_SIZE{56.0f, 56.0f};
    static constexpr float DESC_ICON_INSET = 10.0f;
    static constexpr Vector2 DESC_AT{28.0f, 78.0f};
    // The width is 660 - 2 * 28, which keeps the left margin on the right too.
    static constexpr Vector2 DESC_SIZE{604.0f, 96.0f};
    // Begins exactly where the description ends, 78 + 96 = 174, so changing the height above means
    // moving this as well. It ends at 210 of 220.
    static constexpr Vector2 CONDITION_AT{28.0f, 174.0f};
    static constexpr Vector2 CONDITION_SIZE{604.0f, 36.0f};

    UiText* txtCharName = nullptr;
    UiText* txtCharLevel = nullptr;
    UiText* txtCharDesc = nullptr;
    UiText* txtCondition = nullptr;
    UiButton* descButton = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
