/*
 * Works out the canvas's scale and place once per window size, then converts points and rectangles
 * with those stored values.
 */
#include "platform/CanvasFit.h"

#include <algorithm>

void CanvasFit::SetWindowSize(const Vector2& windowSize) {
    // A minimised window reports zero; one pixel keeps the maths finite until it comes back.
    windowSize_ = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    // The tighter axis decides. A 1920 by 1080 window gives min(2.667, 0.84375), so the canvas is
    // 607.5 by 1080 with bars 656.25 wide on both sides.
    scale_ = std::min(windowSize_.x / CANVAS_WIDTH, windowSize_.y / CANVAS_HEIGHT);
    float width = CANVAS_WIDTH * scale_;
    float height = CANVAS_HEIGHT * scale_;
    area_ = {(windowSize_.x - width) * 0.5f, (windowSize_.y - height) * 0.5f, width, height};
}

Vector2 CanvasFit::WindowToCanvas(const Vector2& window) const {
    return {(window.x - area_.x) / scale_, (window.y - area_.y) / scale_};
}

Vector2 CanvasFit::CanvasToWindow(const Vector2& canvas) const {
    return {area_.x + canvas.x * scale_, area_.y + canvas.y * scale_};
}

Rect CanvasFit::CanvasToWindow(const Rect& canvas) const {
    Vector2 corner = CanvasToWindow(canvas.min());
    return {corner.x, corner.y, canvas.width * scale_, canvas.height * scale_};
}
