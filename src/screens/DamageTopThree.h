#pragma once

#include <array>

#include "platform/Behaviour.h"

class GameObject;
class UiCanvas;
class UiImage;
class UiText;

// The result popup's small block of the run's three most damaging sources: icon, name, damage and
// share of the run's damage. Hidden when nothing dealt damage.
class DamageTopThree : public Behaviour {
public:
    static constexpr int SHOWN = 3;
    static constexpr float WIDTH = 560.0f;
    static constexpr float TITLE_HEIGHT = 40.0f;
    static constexpr float LINE_HEIGHT = 48.0f;
    // The block shrinks to the lines it shows; it is built for all of them.
    static constexpr float HeightFor(int lines) { return TITLE_HEIGHT + static_cast<float>(lines) * LINE_HEIGHT + 16.0f; }

    void Build(UiCanvas& canvas);
    void Refresh();

private:
    struct Line {
        GameObject* root = nullptr;
        UiImage* icon = nullptr;
        UiText* txtName = nullptr;
        UiText* txtDamage = nullptr;
        UiText* txtShare = nullptr;
    };

    std::array<Line, SHOWN> lines_{};
};
