/*
 * Holds the bar's layout in pixels from the top of its parent, and the pointers that Build fills;
 * both are null until then.
 */
#pragma once

#include "platform/Vector2.h"
#include "screens/ScreenStyle.h"

class GameObject;
class TipsTicker;
class UiButton;
class UiCanvas;

// Continue to the next day, and the strip of tips along the bottom edge.
class EndDayBottomBar {
public:
    static constexpr float WIDTH = 720.0f;
    static constexpr float CONTINUE_Y = 1122.0f;
    static constexpr Vector2 CONTINUE_SIZE{460.0f, 96.0f};
    static constexpr Vector2 CONTINUE_ICON{44.0f, 44.0f};
    static constexpr float CONTINUE_ICON_X = -30.0f;
    // Continue ends at 1122 + 96 = 1218, which leaves 10 above the tips; the strip ends at 1272.
    static constexpr float TIPS_Y = 1228.0f;
    static constexpr float TIPS_HEIGHT = 44.0f;
    static constexpr float TIP_LINE_HEIGHT = 40.0f;
    static constexpr float TIP_TEXT_SIZE = ScreenStyle::SMALL_SIZE + 2.0f;

    UiButton* btnContinue = nullptr;
    TipsTicker* tips = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
