#pragma once

#include <string_view>

#include "platform/Component.h"

class UiImage;
class UiText;
class UiCanvas;

// A one-line notice on a half-transparent strip: it fades in quickly, then fades out and hides.
// Showing it again while it fades starts over from the fade-in. Fades run on real time, so notices
// also come and go while game time is stopped.
class UITextPopup : public Component {
public:
    static constexpr float FADE_IN_SECONDS = 0.1f;
    static constexpr float BG_ALPHA = 0.5f;

    UiText* text = nullptr;
    UiImage* bg = nullptr;

    // Builds the strip ("bg") and the message ("txtNotice") under this object, both hidden.
    void Build(UiCanvas& canvas, std::string_view message);

    void Show(float t);
    void Fade(float t);
    bool IsVisible() const;

private:
    void StopFades();
};
