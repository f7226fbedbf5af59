#pragma once

#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// Upgrade (or its greyed or maxed stand-ins, which share one cost line) on the left, and Play or
// Unlock on the right, above the tips.
class HomeActionBar {
public:
    static constexpr float TOP = 1046.0f;
    static constexpr Vector2 UPGRADE_AT{30.0f, TOP};
    static constexpr Vector2 UPGRADE_SIZE{290.0f, 120.0f};
    static constexpr float TITLE_TOP = 14.0f;
    static constexpr Vector2 TITLE_SIZE{UPGRADE_SIZE.x - 20.0f, 50.0f};
    static constexpr float MAX_INSET = 10.0f;
    static constexpr float COST_TOP = 66.0f;
    static constexpr float COST_HEIGHT = 40.0f;
    static constexpr float COST_ICON_X = -62.0f;
    static constexpr Vector2 COST_ICON_SIZE{34.0f, 34.0f};
    static constexpr float COST_TEXT_X = 20.0f;
    static constexpr Vector2 COST_TEXT_SIZE{120.0f, 34.0f};
    static constexpr Vector2 PLAY_AT{340.0f, TOP - 6.0f};
    static constexpr Vector2 PLAY_SIZE{350.0f, 132.0f};

    UiButton* upgradeButton = nullptr;
    GameObject* upgradeButtonOff = nullptr;
    GameObject* buttonMaxLevel = nullptr;
    UiText* txtUpgradeCost = nullptr;
    UiButton* playButton = nullptr;
    UiButton* unlockButton = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);

private:
    void BuildUpgrade(UiCanvas& canvas, GameObject* parent);
};
