#pragma once

#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// The selected character's description: its story, its bonus at the top level and its best run.
// The whole panel is the button that closes it.
class HomeDescPanel {
public:
    static constexpr Vector2 SIZE{560.0f, 460.0f};
    // Where the open panel's top sits.
    static constexpr Vector2 OPEN_AT{0.0f, 150.0f};
    static constexpr float TEXT_WIDTH = 480.0f;
    static constexpr float TITLE_TOP = 24.0f;
    static constexpr float TITLE_HEIGHT = 50.0f;
    static constexpr float STORY_TOP = 84.0f;
    static constexpr float STORY_HEIGHT = 100.0f;
    static constexpr float MAX_TITLE_TOP = 196.0f;
    static constexpr float MAX_TITLE_HEIGHT = 36.0f;
    static constexpr float MAX_BONUS_TOP = 236.0f;
    static constexpr float MAX_BONUS_HEIGHT = 110.0f;
    static constexpr float RECORD_TOP = 358.0f;
    static constexpr float RECORD_HEIGHT = 40.0f;
    static constexpr float HINT_TOP = 410.0f;
    static constexpr float HINT_HEIGHT = 32.0f;

    GameObject* descBG = nullptr;
    UiButton* button = nullptr;
    UiText* txtStory = nullptr;
    UiText* txtMaxBonus = nullptr;
    UiText* txtRecord = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
