#include "platform/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasPainter.h"

namespace {

// Measured sizes are rounded to font pixels, so a box is allowed this much slack.
constexpr float FIT_SLACK = 0.5f;

bool FitsIn(const Vector2& size, const Vector2& box) {
    return size.x <= box.x + FIT_SLACK && size.y <= box.y + FIT_SLACK;
}

}  // namespace

void UiText::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
}

void UiText::SetStyle(const TextStyle& style) {
    style_ = style;
    dirty_ = true;
}

void UiText::SetFit(Fit fit) {
    fit_ = fit;
    dirty_ = true;
}

void UiText::Refit(CanvasPainter& painter, const Vector2& box) {
    fitted_ = style_;
    fitted_.size = style_.size * painter.textScale();
    if (fit_ == Fit::Wrap) fitted_.wrapWidth = std::max(box.x, 1.0f);
    fittedSize_ = painter.MeasureText(text_, fitted_);
    if (!FitsIn(fittedSize_, box) && fittedSize_.x > 0.0f && fittedSize_.y > 0.0f) {
        // Glyphs scale about linearly with the size, so one proportional step lands close; the
        // countdown then absorbs rounding and changed line breaks.
        float ratio = std::min(box.x / fittedSize_.x, box.y / fittedSize_.y);
        fitted_.size = std::max(MIN_SIZE, std::floor(fitted_.size * ratio));
        fittedSize_ = painter.MeasureText(text_, fitted_);
        while (!FitsIn(fittedSize_, box) && fitted_.size > MIN_SIZE) {
            fitted_.size = std::max(MIN_SIZE, fitted_.size - 1.0f);
            fittedSize_ = painter.MeasureText(text_, fitted_);
        }
        if (fit_ == Fit::Wrap) Regrow(painter, box, style_.size * painter.textScale());
    }
    fittedBox_ = box;
    fittedScale_ = painter.textScale();
    dirty_ = false;
}

// Smaller wrapped text also takes fewer lines, so the proportional step can land well below the largest
// size that fits (large text then came out smaller than normal text).
void UiText::Regrow(CanvasPainter& painter, const Vector2& box, float largest) {
    TextStyle bigger = fitted_;
    while (bigger.size + 1.0f <= largest) {
        bigger.size += 1.0f;
        const Vector2 measured = painter.MeasureText(text_, bigger);
        if (!FitsIn(measured, box)) return;
        fitted_ = bigger;
        fittedSize_ = measured;
    }
}

void UiText::Draw(CanvasPainter& painter, const Rect& area, float alpha) {
    if (text_.empty()) return;
    if (dirty_ || fittedBox_ != area.size() || fittedScale_ != painter.textScale()) Refit(painter, area.size());
    Color shown = color_.WithAlpha(color_.a * alpha);
    if (shown.a <= 0.0f) return;
    float anchorX = 0.0f;
    if (fitted_.align == TextAlign::Center) anchorX = 0.5f;
    if (fitted_.align == TextAlign::Right) anchorX = 1.0f;
    Vector2 position{area.x + area.width * anchorX, area.y + area.height * 0.5f};
    painter.DrawText(text_, fitted_, position, {anchorX, 0.5f}, shown);
}
