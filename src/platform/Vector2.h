/*
 * Provides 2D value arithmetic, with length, distance and interpolation built on the same few
 * operators.
 */
#pragma once

#include <cmath>

#include "platform/Vector3.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}
    /* Drops z, so the conversion is explicit to keep it visible at the call. */
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    /* Compares the components exactly, with no tolerance for rounding. */
    constexpr bool operator==(const Vector2& o) const = default;
    constexpr Vector3 ToVector3(float z = 0.0f) const { return {x, y, z}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        /* Lengths up to 1e-5 give the zero vector instead of dividing by almost nothing; (3, 4)
           has length 5 and gives (0.6, 0.8). */
        return m > 1e-5f ? *this / m : Vector2{};
    }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    /* t is not clamped: from x 0 to x 10, t = 1.5 gives 15. */
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
