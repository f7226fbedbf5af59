#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

enum class ShapeType { Circle, Ellipse, Rect, Polygon, Line };

// One authored drawing element of a procedural sprite, in image pixels (origin top-left, y down).
// The outline lies inside the shape's edge, so outlining never changes a shape's extent. A fully
// transparent colour means "none".
struct Shape {
    ShapeType type = ShapeType::Circle;
    Vector2 center;               // circle, ellipse, rect
    Vector2 radii;                // circle (x only), ellipse
    Vector2 size;                 // rect
    float cornerRadius = 0.0f;    // rect
    float rotation = 0.0f;        // ellipse, rect: degrees, clockwise as seen (y points down)
    std::vector<Vector2> points;  // polygon (three or more), line (exactly two: from, to)
    float thickness = 1.0f;       // line
    Color fill = Color::Clear();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;

    bool operator==(const Shape& o) const = default;
};
