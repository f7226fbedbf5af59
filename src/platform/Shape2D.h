#pragma once

#include <cstdint>

#include "platform/Vector2.h"

// A collider's footprint in world space: a circle, or a box turned by an angle. Touching shapes
// count as overlapping.
struct Shape2D {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center{};
    // The circle's radius; for a box, the radius of the circle around it.
    float radius = 0.0f;
    Vector2 halfSize{};
    // The box's local x axis in world space (cos, sin of its angle); its y axis is the perpendicular.
    Vector2 axis{1.0f, 0.0f};

    static Shape2D Circle(const Vector2& center, float radius);
    static Shape2D Box(const Vector2& center, const Vector2& size, float angleDegrees);

    bool isBox() const { return kind == Kind::Box; }
    // Half extents of the axis-aligned bounds.
    Vector2 Extents() const;
    bool Contains(const Vector2& point) const;

    static bool Overlap(const Shape2D& a, const Shape2D& b);

private:
    static bool CircleCircle(const Shape2D& a, const Shape2D& b);
    static bool CircleBox(const Shape2D& circle, const Shape2D& box);
    static bool BoxBox(const Shape2D& a, const Shape2D& b);
};
