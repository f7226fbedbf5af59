/*
 * Tests circles and turned boxes for overlap. The factories establish what the tests rely on:
 * sizes that are not negative and a box axis of unit length. Overlap picks the test for the pair
 * of kinds, and Contains goes through it as well.
 */
#include "platform/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

Vector2 Perpendicular(const Vector2& v) {
    return {-v.y, v.x};
}

// Half the length of a box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, const Vector2& onto) {
    // Holds only when `onto` has length 1, as all axes passed by BoxBox do.
    return box.halfSize.x * std::fabs(Vector2::Dot(box.axis, onto)) +
           box.halfSize.y * std::fabs(Vector2::Dot(Perpendicular(box.axis), onto));
}

}  // namespace

Shape2D Shape2D::Circle(const Vector2& center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::max(radius, 0.0f);
    s.halfSize = {s.radius, s.radius};
    return s;
}

Shape2D Shape2D::Box(const Vector2& center, const Vector2& size, float angleDegrees) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    // A negative size gives the same box as its positive counterpart.
    s.halfSize = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    s.radius = s.halfSize.Magnitude();
    float rad = angleDegrees * DEG_TO_RAD;
    s.axis = {std::cos(rad), std::sin(rad)};
    return s;
}

// A box with half size (2,1) turned by 90 degrees has extents (1,2).
Vector2 Shape2D::Extents() const {
    if (kind == Kind::Circle) return {radius, radius};
    float c = std::fabs(axis.x);
    float s = std::fabs(axis.y);
    return {c * halfSize.x + s * halfSize.y, s * halfSize.x + c * halfSize.y};
}

bool Shape2D::Contains(const Vector2& point) const {
    // A point is a circle of radius 0, so points on the edge are inside.
    return Overlap(*this, Circle(point, 0.0f));
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (!a.isBox()) return b.isBox() ? CircleBox(a, b) : CircleCircle(a, b);
    // CircleBox expects the circle first, hence the swapped arguments.
    return b.isBox() ? BoxBox(a, b) : CircleBox(b, a);
}

bool Shape2D::CircleCircle(const Shape2D& a, const Shape2D& b) {
    float reach = a.radius + b.radius;
    // Comparing squares avoids a square root.
    return (a.center - b.center).SqrMagnitude() <= reach * reach;
}

// Moves the centre into the box's own axes and measures how far it lies beyond each side. With
// localX 5, half width 3 and localY 0 the excess is 2, so a radius of 2 just touches. A centre
// inside has no excess and overlaps.
bool Shape2D::CircleBox(const Shape2D& circle, const Shape2D& box) {
    Vector2 d = circle.center - box.center;
    float localX = Vector2::Dot(d, box.axis);
    float localY = Vector2::Dot(d, Perpendicular(box.axis));
    float outX = localX - std::clamp(localX, -box.halfSize.x, box.halfSize.x);
    float outY = localY - std::clamp(localY, -box.halfSize.y, box.halfSize.y);
    return outX * outX + outY * outY <= circle.radius * circle.radius;
}

// Separating axis test: two rectangles are apart exactly when their shadows are apart on one of
// their four side directions.
bool Shape2D::BoxBox(const Shape2D& a, const Shape2D& b) {
    Vector2 d = b.center - a.center;
    const Vector2 axes[4] = {a.axis, Perpendicular(a.axis), b.axis, Perpendicular(b.axis)};
    for (const Vector2& axis : axes) {
        if (std::fabs(Vector2::Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis))
            return false;
    }
    return true;
}
