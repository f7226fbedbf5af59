/*
 * A colour value of four float channels whose operations return a new Color and leave their
 * operands alone. The default is opaque white, which changes nothing in the channel-wise product.
 */
#pragma once

#include <cstdint>

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color& o) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // `t` is not clamped: 0 gives x, 1 gives y up to rounding, and 1.5 goes past y, so channels
    // may leave 0 to 1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Accepts "#RRGGBB" or "#RRGGBBAA"; returns false (leaving out untouched) on anything else.
    static bool FromHex(const char* text, Color& out);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
