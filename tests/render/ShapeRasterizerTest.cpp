/*
 * Rasterises small sprite definitions and probes single pixels for coverage and colour. Draw wraps
 * a list of shapes in a definition of the given size, and At reads one pixel as integers. Pixel
 * (x, y) has its centre at (x + 0.5, y + 0.5), which decides whether a probe lies inside, outside
 * or on an edge. Edge pixels are checked against a range, since their alpha is a coverage
 * estimate.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ShapeRasterizer.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A circle is stored as two equal radii; it gets no outline here, so a test that wants one sets it
// afterwards.
Shape Circle(Vector2 center, float radius, Color fill) {
    Shape s;
    s.type = ShapeType::Circle;
    s.center = center;
    s.radii = {radius, radius};
    s.fill = fill;
    return s;
}

Image Draw(int w, int h, std::vector<Shape> shapes) {
    SpriteDefinition def;
    def.width = w;
    def.height = h;
    def.shapes = std::move(shapes);
    return ShapeRasterizer::Rasterize(def);
}

// 0.5333 * 255 is 135.99, which rounds to the 136 expected below.
const Color ORANGE{1.0f, 0.5333f, 0.0f, 1.0f};

TEST(ShapeRasterizer, CircleIsOpaqueInsideClearOutsideAndPartialOnTheEdge) {
    Image image = Draw(64, 64, {Circle({32, 32}, 20, ORANGE)});
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    Pixel centre = At(image, 32, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 136);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(At(image, 2, 2).a, 0);
    // The centre of this pixel is about 21.5 from the circle's centre, beyond the radius of 20.
    EXPECT_EQ(At(image, 32, 53).a, 0);

    // Centred on a pixel centre, the circle's edge runs through the centre of pixel (52, 32).
    Image offset = Draw(64, 64, {Circle({32.5f, 32.5f}, 20, ORANGE)});
    Pixel onEdge = At(offset, 52, 32);
    // An edge through the pixel's centre covers about half of it, so alpha should be near 127.
    EXPECT_GT(onEdge.a, 100);
    EXPECT_LT(onEdge.a, 155);
    EXPECT_EQ(onEdge.r, 255) << "straight alpha keeps the colour of a partly covered pixel";
}

TEST(ShapeRasterizer, OutlineLiesInsideTheEdgeAroundTheFill) {
    Shape ring = Circle({32.5f, 32.5f}, 20, Color::White());
    ring.outline = Color::Black();
    ring.outlineWidth = 4;
    Image image = Draw(64, 64, {ring});
    EXPECT_EQ(At(image, 32, 32).r, 255) << "fill inside";
    Pixel band = At(image, 32 + 18, 32);  // 18 from the centre: inside the 16..20 band
    EXPECT_EQ(band.r, 0);
    EXPECT_EQ(band.a, 255);
    // This pixel's centre is 21 from the circle's centre; an outline drawn outwards from the edge
    // would cover it.
    EXPECT_EQ(At(image, 32 + 21, 32).a, 0) << "the outline does not grow the shape";
}

TEST(ShapeRasterizer, PolygonCoversItsInsideOnly) {
    Shape triangle;
    triangle.type = ShapeType::Polygon;
    triangle.points = {{0, 0}, {32, 0}, {0, 32}};
    triangle.fill = Color::Red();
    Image image = Draw(32, 32, {triangle});
    EXPECT_EQ(At(image, 4, 4).a, 255);
    EXPECT_EQ(At(image, 4, 4).r, 255);
    EXPECT_EQ(At(image, 28, 28).a, 0);
    // A pixel on the diagonal edge (x + y + 1 = 32 through its centre) is partly covered.
    int diagonal = At(image, 15, 16).a;
    EXPECT_GT(diagonal, 60);
    EXPECT_LT(diagonal, 200);
}

TEST(ShapeRasterizer, RoundedRectCutsItsCornersAndLineHasThickness) {
    Shape box;
    box.type = ShapeType::Rect;
    box.center = {16, 16};
    box.size = {32, 32};
    box.cornerRadius = 10;
    box.fill = Color::Green();
    Image image = Draw(32, 32, {box});
    // The corner arc is centred at (10, 10); the pixel's centre at (0.5, 0.5) is about 13.4 away,
    // more than the radius of 10.
    EXPECT_EQ(At(image, 0, 0).a, 0) << "corner cut away";
    EXPECT_EQ(At(image, 0, 16).a, 255) << "edge middle kept";

    Shape line;
    line.type = ShapeType::Line;
    line.points = {{2, 16}, {30, 16}};
    line.thickness = 4;
    line.fill = Color::Black();
    Image drawn = Draw(32, 32, {line});
    // A thickness of 4 around y = 16 covers 14 to 18, so rows 15 and 16 are full and rows 11 and
    // 20 empty.
    EXPECT_EQ(At(drawn, 16, 15).a, 255);
    EXPECT_EQ(At(drawn, 16, 16).a, 255);
    EXPECT_EQ(At(drawn, 16, 11).a, 0);
    EXPECT_EQ(At(drawn, 16, 20).a, 0);
}

TEST(ShapeRasterizer, RotatedEllipseAndDrawingOrder) {
    Shape ellipse;
    ellipse.type = ShapeType::Ellipse;
    ellipse.center = {32, 32};
    ellipse.radii = {28, 6};
    ellipse.rotation = 90;
    ellipse.fill = Color::Red();
    Shape dot = Circle({32, 32}, 3, Color{0, 0, 1, 0.5f});
    Image image = Draw(64, 64, {ellipse, dot});
    // Turned by 90 degrees, the ellipse spans y from 4 to 60 and x from 26 to 38.
    EXPECT_EQ(At(image, 32, 10).a, 255) << "turned upright";
    EXPECT_EQ(At(image, 10, 32).a, 0);
    Pixel mixed = At(image, 32, 32);
    // Shapes are painted in list order. Blue at half alpha leaves half the red, and the result
    // stays opaque: 0.5 + 1 * 0.5 = 1.
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, 128, 2) << "half-transparent blue over red";
    EXPECT_NEAR(mixed.b, 128, 2);
}

}  // namespace
