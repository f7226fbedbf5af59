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
    const Color& color() const { return color_; }

    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const GameObject* ColorOwner() const override { return &gameObject(); }

    void Draw(CanvasPainter& painter, const Rect& area, float alpha) override;

private:
    Sprite sprite_;
    Color color_ = Color::White();
};
