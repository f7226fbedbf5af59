#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/Vector2.h"

class CanvasPainter;
class Transform;
class UiButton;
class UiCanvas;

// The canvas's keyboard and pad focus: one button at a time, moved by direction to the nearest
// reachable button that way. A button is reachable when it could be clicked by a pointer at its centre
// (visible, interactable, on the canvas and not covered), so only the topmost screen or popup takes
// part; when the focused button stops being reachable the focus falls back to the default one, and a
// focus that fell back moves on to the marked default once that becomes reachable.
class UiFocusNavigator {
public:
    static constexpr float FRAME_WIDTH = 6.0f;
    static constexpr float FRAME_MARGIN = 6.0f;

    explicit UiFocusNavigator(UiCanvas& canvas);

    // The focused button, or else the default one, or null when nothing is reachable.
    UiButton* Focused();
    // The first press only shows the focus; later ones move it. False when nothing is reachable.
    bool Move(const Vector2& direction);
    // Clicks the focused button; a first press only shows it.
    bool Confirm();
    void Hide() { shown_ = false; }
    bool shown() const { return shown_; }
    void Draw(CanvasPainter& painter);

private:
    void Collect(const Transform& node);
    UiButton* DefaultButton() const;
    UiButton* Nearest(const UiButton& from, const Vector2& direction) const;
    bool Reveal();

    UiCanvas& canvas_;
    Ref<UiButton> focused_;
    std::vector<UiButton*> candidates_;
    bool shown_ = false;
    // Whether the focus is where the player moved it, rather than where it fell back.
    bool moved_ = false;
};
