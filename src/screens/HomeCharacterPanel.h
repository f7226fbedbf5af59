/*
 * Holds the layout numbers of the character area and the pointers that Build fills in; y grows
 * downwards from the parent's top edge.
 */
#pragma once

#include "platform/Color.h"
#include "platform/Vector2.h"

class CharPortrait;
class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// The selected character standing on its shadow, its speech bubble, and the arrows to the previous
// and the next character.
class HomeCharacterPanel {
public:
    // Measured from the middle of the parent's top edge, so x = 0 is the centre line.
    static constexpr Vector2 PORTRAIT_FEET{0.0f, 610.0f};
    static constexpr Vector2 PORTRAIT_SIZE{300.0f, 420.0f};
    static constexpr Vector2 FLOOR_SIZE{260.0f, 52.0f};
    static constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
    static constexpr float BUBBLE_TOP = 120.0f;
    static constexpr Vector2 BUBBLE_SIZE{400.0f, 78.0f};
    static constexpr Color BUBBLE{0.97f, 0.95f, 0.90f, 1.0f};
    static constexpr float BUBBLE_INSET = 12.0f;
    static constexpr float ARROW_TOP = 470.0f;
    // Both arrow positions are button centres counted from the left edge. They mirror each other
    // on the 720-wide screen: 720 - 650 = 70.
    static constexpr float PREV_X = 70.0f;
    static constexpr float NEXT_X = 650.0f;
    static constexpr Vector2 ARROW_SIZE{90.0f, 90.0f};
    static constexpr float ARROW_ICON_INSET = 20.0f;

    // These four are null until Build has run. They point at objects created under its parent, and
    // nothing in this class frees them.
    CharPortrait* portrait = nullptr;
    UiText* txtCharWord = nullptr;
    UiButton* btnPrev = nullptr;
    UiButton* btnNext = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);

private:
    static UiButton* Arrow(UiCanvas& canvas, GameObject* parent, const char* name, const char* icon, float x);
};
