#pragma once

#include "platform/Vector2.h"
#include "screens/ScreenStyle.h"

// Places on the 720 x 1280 home screen, measured from its top-left corner.
class HomePlace {
public:
    static constexpr float SCREEN_WIDTH = 720.0f;

    static UiPlace TopLeft(const Vector2& position, const Vector2& size, const Vector2& pivot = {0.0f, 0.0f}) {
        return {.anchor = {0.0f, 0.0f}, .position = position, .size = size, .pivot = pivot};
    }
    static UiPlace TopCentre(float x, float top, const Vector2& size) {
        return {.anchor = {0.5f, 0.0f}, .position = {x, top}, .size = size, .pivot = {0.5f, 0.0f}};
    }
};
