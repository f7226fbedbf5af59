#pragma once

#include "platform/Color.h"
#include "platform/ColorTarget.h"
#include "platform/Sprite.h"
#include "platform/WorldRenderer.h"

// Draws a sprite at its object's position, turned and scaled by the object's world rotation and scale.
// A negative scale mirrors like the matching flip; the colour tints the sprite and its alpha fades it.
class SpriteRenderer : public WorldRenderer, public ColorTarget {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    // Null clears the sprite.
    void SetSprite(const Sprite* sprite) { sprite_ = sprite == nullptr ? Sprite() : *sprite; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    const GameObject* ColorOwner() const override { return &gameObject(); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    bool GetBounds(Rect& worldBox) const override;
    void Draw(CanvasPainter& painter, const Camera& camera) override;

private:
    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};
