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
    // The language file's tips are keyed TIP_KEY_PREFIX 1, 2, ... up to the first number missing;
    // each is shown through the LINE_KEY pattern.
    static constexpr std::string_view TIP_KEY_PREFIX = "tip_";
    static constexpr const char* LINE_KEY = "tip_line";
    // How far past the strip's centre a tip starts and ends, beyond half its own width.
    static constexpr float OFFSCREEN = 500.0f;
    // Average glyph width as a share of the text size, used to size the line without a font.
    static constexpr float GLYPH_WIDTH = 0.55f;

    UiText* text = nullptr;
    std::vector<std::string> lstTips;
    float timeShowTips = 10.0f;

    // The tips of the language file, the one list every screen with tips shows.
    static std::vector<std::string> ShippedTips();
    // A tip as it is shown: "Tips: " and the tip.
    static std::string Line(const std::string& tip);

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
