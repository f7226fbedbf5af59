/*
 * Works out the world rectangle anew on each request from size, offset and transform, and reports
 * size changes through ShapeChanged.
 */
#include "platform/BoxCollider2D.h"

#include "platform/Transform.h"

void BoxCollider2D::SetSize(const Vector2& value) {
    size_ = value;
    ShapeChanged();
}

Shape2D BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector2 center(t.TransformPoint(offset().ToVector3()));
    return Shape2D::Box(center, {size_.x * scale.x, size_.y * scale.y}, t.rotation());
}
