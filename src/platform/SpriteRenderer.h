#pragma once

#include "platform/Color.h"
#include "platform/ColorTarget.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/WorldRenderer.h"

// Draws a sprite at its object's position, turned and scaled by the object's world rotation and scale.
// A negative scale mirrors like the matching flip; the colour tints the sprite and its alpha fades it.
// The renderer's own offset and scale place the sprite inside its object first, so that one object can
// carry several pieces (a bar's back and fill) without a child object for each.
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
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset) { offset_ = offset; }
    const Vector2& scale() const { return scale_; }
    void SetScale(const Vector2& scale) { scale_ = scale; }

    bool GetBounds(Rect& worldBox) const override;
    void Draw(CanvasPainter& painter, const Camera& camera) override;

private:
    Vector3 WorldScale() const;

    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    Vector2 offset_{};
    Vector2 scale_{1.0f, 1.0f};
};
