/*
 * Paints shapes into an image with smooth edges, in list order, so later shapes cover earlier
 * ones. Draw converts the target to premultiplied floats, DrawShape blends each shape into them,
 * and Draw converts back. For each pixel near a shape, SignedDistance gives the distance to its
 * edge, negative inside, and Coverage turns that into a share of the pixel.
 */
#include "platform/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Rect.h"

namespace {

// Premultiplied RGBA in floats, so that overlapping partial edges blend correctly.
struct Canvas {
    int width;
    int height;
    std::vector<float> rgba;
};

// With y pointing down, positive angles turn clockwise as seen: (1,0) by 90 degrees becomes (0,1),
// which is below the origin.
Vector2 Rotate(const Vector2& p, float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    float lengthSq = ab.SqrMagnitude();
    // Clamping t keeps the nearest point between the ends, which gives lines round caps. A segment
    // of no length measures the distance to `a`.
    float t = lengthSq > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

float EllipseDistance(const Vector2& local, const Vector2& radii) {
    // First-order estimate (value over gradient length): exact on the edge, which is where it counts.
    Vector2 q{local.x / radii.x, local.y / radii.y};
    // k1 / k0 is the gradient length of k0, so the result is (k0 - 1) divided by it. For radii
    // (4,2) and the point (8,0), k0 is 2 and k1 is 0.5, giving 4.
    Vector2 g{local.x / (radii.x * radii.x), local.y / (radii.y * radii.y)};
    float k0 = q.Magnitude();
    float k1 = g.Magnitude();
    // At the centre both lengths are 0; the nearest edge lies one smaller radius away.
    if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float RoundedBoxDistance(const Vector2& local, const Vector2& half, float corner) {
    // A corner radius larger than half the shorter side is cut down to it, giving fully rounded
    // ends.
    corner = std::min(corner, std::min(half.x, half.y));
    // Measures against the box shrunk by the corner radius, which is taken off again at the end.
    // For half size (5,3), corner 1 and the point (7,0), q is (3,-2) and the distance is 3 - 1 =
    // 2.
    Vector2 q{std::fabs(local.x) - half.x + corner, std::fabs(local.y) - half.y + corner};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float PolygonDistance(const Vector2& p, const std::vector<Vector2>& points) {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. The crossing test
    // divides only when the edge's ends lie on different sides of p.y, so the divisor is never 0.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        best = std::min(best, SegmentDistance(p, a, b));
        // Even-odd crossing test, so self-overlapping outlines leave holes as paint programs do.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

float SignedDistance(const Shape& shape, const Vector2& p) {
    switch (shape.type) {
        case ShapeType::Circle:
            return (p - shape.center).Magnitude() - shape.radii.x;
        case ShapeType::Ellipse:
            // Turning the point back by the shape's rotation lets the distance be measured as if
            // the shape were upright.
            return EllipseDistance(Rotate(p - shape.center, -shape.rotation), shape.radii);
        case ShapeType::Rect:
            return RoundedBoxDistance(Rotate(p - shape.center, -shape.rotation), shape.size * 0.5f,
                                      shape.cornerRadius);
        case ShapeType::Polygon:
            return PolygonDistance(p, shape.points);
        case ShapeType::Line:
            return SegmentDistance(p, shape.points[0], shape.points[1]) - shape.thickness * 0.5f;
    }
    // Reached only by a value outside the enum; a distance of 1 has no coverage, so nothing is
    // painted.
    return 1.0f;
}

Rect Bounds(const Shape& shape) {
    switch (shape.type) {
        case ShapeType::Circle:
        case ShapeType::Ellipse: {
            // The larger radius covers the ellipse at any rotation, at the cost of visiting some
            // empty pixels.
            float r = std::max(shape.radii.x, shape.radii.y);
            return {shape.center.x - r, shape.center.y - r, 2.0f * r, 2.0f * r};
        }
        case ShapeType::Rect: {
            // Half the diagonal covers the rectangle at any rotation: a size of 6 by 8 gives 5.
            float r = (shape.size * 0.5f).Magnitude();
            return {shape.center.x - r, shape.center.y - r, 2.0f * r, 2.0f * r};
        }
        case ShapeType::Polygon:
        case ShapeType::Line: {
            Vector2 lo = shape.points.front();
            Vector2 hi = lo;
            for (const Vector2& p : shape.points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            float pad = shape.type == ShapeType::Line ? shape.thickness * 0.5f : 0.0f;
            return Rect::FromMinMax(lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
        }
    }
    return {};
}

// Has to pass before Bounds or SignedDistance run, because they index `points` without checking
// its size.
bool IsDrawable(const Shape& shape) {
    if ((shape.type == ShapeType::Polygon && shape.points.size() < 3) ||
        (shape.type == ShapeType::Line && shape.points.size() != 2)) {
        return false;
    }
    return shape.fill.a > 0.0f || (shape.outline.a > 0.0f && shape.outlineWidth > 0.0f);
}

// A ramp one pixel wide centred on the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void DrawShape(const Shape& shape, Canvas& canvas) {
    if (!IsDrawable(shape)) return;
    bool outlined = shape.outline.a > 0.0f && shape.outlineWidth > 0.0f;
    Rect box = Bounds(shape);
    // One extra pixel on each side leaves room for the soft edge; the limits are then cut to the
    // canvas, so a shape may lie partly or wholly outside it.
    int x0 = std::max(0, static_cast<int>(std::floor(box.x - 1.0f)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.y - 1.0f)));
    int x1 = std::min(canvas.width, static_cast<int>(std::ceil(box.xMax() + 1.0f)));
    int y1 = std::min(canvas.height, static_cast<int>(std::ceil(box.yMax() + 1.0f)));
    const Color& f = shape.fill;
    const Color& o = shape.outline;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel's centre, hence the half.
            float d = SignedDistance(shape, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            float outer = Coverage(d);
            if (outer <= 0.0f) continue;
            // Adding the outline width moves the edge inwards, and the outline gets what lies
            // between. With width 2, a pixel at distance -1 has outer 1 and inner 0, so it is all
            // outline; at -3 inner is 1 and it is all fill.
            float inner = outlined ? Coverage(d + shape.outlineWidth) : outer;
            float ring = outer - inner;
            float fa = f.a * inner;
            float oa = o.a * ring;
            float srcA = fa + oa;
            float* dst = &canvas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(canvas.width) +
                                       static_cast<size_t>(x)) *
                                      4];
            // Source-over blending: what was there shows through by the share this shape leaves
            // uncovered.
            float keep = 1.0f - srcA;
            dst[0] = f.r * fa + o.r * oa + dst[0] * keep;
            dst[1] = f.g * fa + o.g * oa + dst[1] * keep;
            dst[2] = f.b * fa + o.b * oa + dst[2] * keep;
            dst[3] = srcA + dst[3] * keep;
        }
    }
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image ShapeRasterizer::Rasterize(const SpriteDefinition& definition) {
    Image image(definition.width, definition.height);
    Draw(definition.shapes, image);
    return image;
}

void ShapeRasterizer::Draw(const std::vector<Shape>& shapes, Image& target) {
    // The floats last for the whole list, so shapes do not pick up 8-bit rounding between one
    // another.
    Canvas canvas{target.width, target.height, std::vector<float>(target.pixels.size())};
    for (size_t i = 0; i < target.pixels.size(); i += 4) {
        float a = static_cast<float>(target.pixels[i + 3]) / 255.0f;
        for (size_t c = 0; c < 3; ++c)
            canvas.rgba[i + c] = static_cast<float>(target.pixels[i + c]) / 255.0f * a;
        canvas.rgba[i + 3] = a;
    }
    for (const Shape& shape : shapes) DrawShape(shape, canvas);
    for (size_t i = 0; i < target.pixels.size(); i += 4) {
        float a = canvas.rgba[i + 3];
        // Undoes the premultiplication: 0.25 at alpha 0.5 is a colour of 0.5, stored as 128. At
        // alpha 0 there is no colour to recover, and 0 avoids the division.
        for (size_t c = 0; c < 3; ++c) target.pixels[i + c] = a > 0.0f ? ToByte(canvas.rgba[i + c] / a) : 0;
        target.pixels[i + 3] = ToByte(a);
    }
}
