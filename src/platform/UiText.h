#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ColorTarget.h"
#include "platform/TextStyle.h"
#include "platform/UiElement.h"
#include "platform/Vector2.h"

// A label that never spills out of its rectangle, at its style's size times the painter's text scale
// where that fits. Shrink keeps it on its lines and lowers the size
// until it fits; Wrap breaks lines at the box width first and shrinks only if the lines are still too
// tall. Lines line up by the style's alignment and the block is centred vertically. Fitting needs the
// font, so it runs when the text is drawn (headless too) and again only after a change.
class UiText : public UiElement, public ColorTarget {
public:
    enum class Fit { Shrink, Wrap };
    static constexpr float MIN_SIZE = 8.0f;

    UiText() = default;
    UiText(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    const TextStyle& style() const { return style_; }
    void SetStyle(const TextStyle& style);
    Fit fit() const { return fit_; }
    void SetFit(Fit fit);
    const Color& color() const { return color_; }

    // The style and size the last fit chose.
    const TextStyle& fittedStyle() const { return fitted_; }
    const Vector2& fittedSize() const { return fittedSize_; }
    void Refit(CanvasPainter& painter, const Vector2& box);

    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const GameObject* ColorOwner() const override { return &gameObject(); }

    void Draw(CanvasPainter& painter, const Rect& area, float alpha) override;

private:
    void Regrow(CanvasPainter& painter, const Vector2& box, float largest);

    std::string text_;
    TextStyle style_;
    Fit fit_ = Fit::Shrink;
    Color color_ = Color::White();
    TextStyle fitted_;
    Vector2 fittedSize_;
    Vector2 fittedBox_{-1.0f, -1.0f};
    float fittedScale_ = 1.0f;
    bool dirty_ = true;
};
