#pragma once

#include "platform/Collider2D.h"

// A circle around the transform's position plus offset. Its world radius grows with the larger of
// the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float value);

    Shape2D WorldShape() const override;

private:
    float radius_ = 0.5f;
};
