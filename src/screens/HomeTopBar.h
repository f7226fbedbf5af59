#pragma once

#include "platform/Vector2.h"

class GameObject;
class RectTransform;
class UiButton;
class UiCanvas;
class UiText;

// The hero-piece balance, the game's title and the settings gear along the top edge.
class HomeTopBar {
public:
    static constexpr Vector2 COIN_PANEL_AT{20.0f, 24.0f};
    static constexpr Vector2 COIN_PANEL_SIZE{210.0f, 76.0f};
    static constexpr float COIN_ICON_X = 12.0f;
    static constexpr Vector2 COIN_ICON_SIZE{56.0f, 56.0f};
    static constexpr float COIN_TEXT_X = 78.0f;
    static constexpr Vector2 COIN_TEXT_SIZE{120.0f, 56.0f};
    static constexpr float TITLE_TOP = 30.0f;
    static constexpr Vector2 TITLE_SIZE{300.0f, 64.0f};
    static constexpr Vector2 GEAR_AT{-20.0f, 20.0f};
    static constexpr Vector2 GEAR_SIZE{84.0f, 84.0f};
    static constexpr float GEAR_ICON_INSET = 14.0f;

    UiText* textCoins = nullptr;
    // Where the flying hero-piece icons gather.
    RectTransform* coinIcon = nullptr;
    UiButton* btnSetting = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
