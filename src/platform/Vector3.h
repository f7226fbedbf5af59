/*
 * Provides 3D value arithmetic, with lengths, interpolation and capped steps built on the same
 * operators.
 */
#pragma once

#include <cmath>

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    /* Exact comparison of all three components; values that differ only by rounding are unequal. */
    constexpr bool operator==(const Vector3& o) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        /* Too short a vector has no dependable direction, so it becomes zero; callers must not
           count on a length of 1. */
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    /* t outside 0 to 1 carries on past the ends of the segment. */
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
        Vector3 d = to - from;
        float m = d.Magnitude();
        /* Returns the target itself once it is within reach, so steps neither overshoot nor stop
           just short: from x 0 to x 10 with step 4 the results are 4, 8, 10. The zero test
           prevents a division by zero when maxStep is negative. */
        return (m <= maxStep || m == 0.0f) ? to : from + d / m * maxStep;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
