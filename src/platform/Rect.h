#pragma once

#include "platform/Vector2.h"

// An axis-aligned rectangle. The same type serves y-up world boxes (x, y is the lower-left corner) and
// y-down canvas or pixel areas (x, y is the top-left corner).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr bool operator==(const Rect& o) const = default;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }

    // Edges count as inside, so a point exactly on the border is contained.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    static constexpr Rect FromMinMax(const Vector2& lo, const Vector2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};
