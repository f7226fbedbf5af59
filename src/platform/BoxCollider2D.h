#pragma once

#include "platform/Collider2D.h"

// A rectangle of the given size around the transform's position plus offset, scaled by the object's
// scale and turned by its world rotation.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const Vector2& size) : size_(size) {}

    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& value);

    Shape2D WorldShape() const override;

private:
    Vector2 size_{1.0f, 1.0f};
};
