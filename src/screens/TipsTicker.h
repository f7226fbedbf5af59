#pragma once

#include <string>
#include <vector>

#include "platform/TweenHandle.h"
#include "platform/UiElement.h"

class UiText;

// A strip along which a random tip slides from right to left, one after another, for as long as
// the strip is shown. Text outside the strip is clipped.
class TipsTicker : public UiElement {
public:
    static constexpr std::string_view PREFIX = "Tips: ";
    // How far past the strip's centre a tip starts and ends, beyond half its own width.
    static constexpr float OFFSCREEN = 500.0f;
    // Average glyph width as a share of the text size, used to size the line without a font.
    static constexpr float GLYPH_WIDTH = 0.55f;

    UiText* text = nullptr;
    std::vector<std::string> lstTips;
    float timeShowTips = 10.0f;

    void Start();
    void Stop();
    float StartX() const { return startX_; }

    bool ClipsChildren() const override { return true; }
    void OnDisable() override { Stop(); }

private:
    void ShowNext();

    TweenHandle move_;
    float startX_ = 0.0f;
};
