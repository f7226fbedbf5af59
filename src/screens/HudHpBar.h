#pragma once

#include <array>

#include "platform/Behaviour.h"

class UiCanvas;
class UiImage;
class UiText;

// The player's hit points across the foot of the HUD, wide enough to read at a glance: the bar and
// "current / maximum". Under LOW_SHARE of the maximum the bar pulses between two reds, a warning that
// does not depend on reading the number.
class HudHpBar : public Behaviour {
public:
    static constexpr float LOW_SHARE = 0.25f;
    static constexpr float PULSE_HZ = 1.5f;
    static constexpr float WIDTH = 520.0f;
    static constexpr float HEIGHT = 52.0f;

    // Builds the bar under its own object, which the caller has placed.
    void Build(UiCanvas& canvas);
    void Update() override;

    bool low() const { return low_; }
    const UiImage* fill() const { return fill_; }
    const UiText* text() const { return text_; }

private:
    void ShowValue(float current, float maximum);

    UiImage* fill_ = nullptr;
    UiText* text_ = nullptr;
    // The whole points last written, so the text is formatted only when they change.
    std::array<int, 2> shown_{-1, -1};
    bool low_ = false;
};
