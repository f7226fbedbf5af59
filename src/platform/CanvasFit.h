#pragma once

#include "platform/Rect.h"
#include "platform/Vector2.h"

// Places the reference canvas in a window of any size: scaled to fit, kept in shape and centred, with
// bars filling the rest ("letterboxing"). Canvas coordinates have their origin at the top-left corner,
// x to the right and y down, CANVAS_WIDTH by CANVAS_HEIGHT units; window coordinates are output pixels
// with the same orientation. Pointer positions reach the game in canvas coordinates.
class CanvasFit {
public:
    static constexpr float CANVAS_WIDTH = 720.0f;
    static constexpr float CANVAS_HEIGHT = 1280.0f;
    static constexpr Vector2 CanvasSize() { return {CANVAS_WIDTH, CANVAS_HEIGHT}; }

    CanvasFit() : CanvasFit(CanvasSize()) {}
    explicit CanvasFit(const Vector2& windowSize) { SetWindowSize(windowSize); }

    void SetWindowSize(const Vector2& windowSize);
    const Vector2& windowSize() const { return windowSize_; }
    // Window pixels per canvas unit.
    float scale() const { return scale_; }
    // Where the canvas lies in the window, in window pixels.
    const Rect& canvasArea() const { return area_; }

    Vector2 WindowToCanvas(const Vector2& window) const;
    Vector2 CanvasToWindow(const Vector2& canvas) const;
    Rect CanvasToWindow(const Rect& canvas) const;
    // False over the bars.
    bool IsOnCanvas(const Vector2& window) const { return area_.Contains(window); }

private:
    Vector2 windowSize_;
    float scale_ = 1.0f;
    Rect area_;
};
