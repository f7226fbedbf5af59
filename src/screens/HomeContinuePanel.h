/*
 * Declares the popup's measurements, stacked downwards from the panel's top, and the pointers that
 * Build fills in.
 */
#pragma once

#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// The offer of an interrupted run: continue it, or end it and keep its rewards.
class HomeContinuePanel {
public:
    static constexpr Vector2 SIZE{600.0f, 520.0f};
    static constexpr float ICON_TOP = 36.0f;
    static constexpr Vector2 ICON_SIZE{80.0f, 80.0f};
    static constexpr float TITLE_TOP = 126.0f;
    static constexpr Vector2 TITLE_SIZE{520.0f, 50.0f};
    static constexpr float TEXT_TOP = 186.0f;
    static constexpr Vector2 TEXT_SIZE{520.0f, 100.0f};
    // The text above ends at 186 + 100 = 286. This button ends at 300 + 96 = 396, 10 above the
    // next one, which ends at 486 of 520.
    static constexpr float CONTINUE_TOP = 300.0f;
    static constexpr Vector2 CONTINUE_SIZE{500.0f, 96.0f};
    static constexpr float NEW_GAME_TOP = 406.0f;
    static constexpr Vector2 NEW_GAME_SIZE{500.0f, 80.0f};

    // The root to activate when the popup is to be shown; null until Build has run.
    GameObject* continuePanel = nullptr;
    UiText* txtContinue = nullptr;
    UiButton* btnContinue = nullptr;
    UiButton* btnNewGame = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
};
