#include "platform/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

void CircleCollider2D::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

Shape2D CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    // Most colliders sit on a plain translation, where the products with exactly 1 and 0 below
    // change nothing: the same centre and radius come straight from the position.
    if (t.IsPlainTranslation()) return Shape2D::Circle(Vector2(t.position()) + offset(), radius_);
    Vector3 scale = t.lossyScale();
    Vector2 center(t.TransformPoint(offset().ToVector3()));
    return Shape2D::Circle(center, radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}
