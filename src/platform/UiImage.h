#pragma once

#include <utility>

#include "platform/Color.h"
#include "platform/ColorTarget.h"
#include "platform/Sprite.h"
#include "platform/UiElement.h"

// A sprite stretched over the element's rectangle, tinted by its colour; without a sprite, a plain
// rectangle of that colour. Images do not take pointers unless made raycast targets (a modal backdrop).
class UiImage : public UiElement, public ColorTarget {
public:
    UiImage() = default;
    explicit UiImage(const Color& color) : color_(color) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Draws the sprite as nine pieces: corners of `border` texture pixels keep their size (one canvas
    // unit per pixel, shrunk when the element is smaller) and the edges and centre stretch, so one
    // rounded panel sprite serves every panel size. Zero stretches the whole sprite.
    float slice() const { return slice_; }
    void SetSlice(float border) { slice_ = border; }
    const Color& color() const { return color_; }

    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const GameObject* ColorOwner() const override { return &gameObject(); }

    void Draw(CanvasPainter& painter, const Rect& area, float alpha) override;

private:
    void DrawSliced(CanvasPainter& painter, const Rect& area, const Color& tint);

    Sprite sprite_;
    float slice_ = 0.0f;
    Color color_ = Color::White();
};
