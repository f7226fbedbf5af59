/*
 * Tests the geometry below the colliders, with no engine or scene. A table of shape pairs covers
 * circles, boxes and turned boxes that touch, cross or narrowly miss, and a second test looks at
 * the bounds of a turned box and at negative sizes.
 */
#include <gtest/gtest.h>

#include "platform/Shape2D.h"

namespace {

struct OverlapCase {
    const char* what;
    Shape2D a;
    Shape2D b;
    bool overlap;
};

TEST(Shape2DTest, OverlapTestsAreExactAndSymmetric) {
    // Touching counts as overlap: centres 1 apart equal 0.5 + 0.5. The corner case misses
    // narrowly, as (1.3, 1.3) is 0.42 from the corner (1, 1) with a radius of 0.4. The tip of a
    // box turned by 45 degrees is at 1.41, so a circle at 1.7 with radius 0.3 just reaches it.
    const OverlapCase cases[] = {
        {"circles touching", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1, 0}, 0.5f), true},
        {"circles apart", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1.01f, 0}, 0.5f), false},
        {"circle inside circle", Shape2D::Circle({0, 0}, 3), Shape2D::Circle({0.5f, 0}, 0.1f), true},
        {"circle near the face of a box", Shape2D::Circle({1.4f, 0}, 0.5f), Shape2D::Box({0, 0}, {2, 2}, 0),
         true},
        // Inside the bounding square of both, but off the box's corner by more than the radius.
        {"circle off a box corner", Shape2D::Circle({1.3f, 1.3f}, 0.4f), Shape2D::Box({0, 0}, {2, 2}, 0),
         false},
        {"circle at the tip of a turned box", Shape2D::Circle({1.7f, 0}, 0.3f),
         Shape2D::Box({0, 0}, {2, 2}, 45), true},
        {"circle by the flank of a turned box", Shape2D::Circle({1, 1}, 0.2f),
         Shape2D::Box({0, 0}, {2, 2}, 45), false},
        {"point in a box", Shape2D::Circle({0.2f, -0.9f}, 0), Shape2D::Box({0, 0}, {1, 2}, 0), true},
        {"boxes apart on x", Shape2D::Box({0, 0}, {2, 2}, 0), Shape2D::Box({2.1f, 0}, {2, 2}, 0), false},
        {"boxes sharing an edge", Shape2D::Box({0, 0}, {2, 2}, 0), Shape2D::Box({2, 0.5f}, {2, 2}, 0), true},
        // Bounding squares overlap and only the turned box's own axis separates them.
        {"turned box beside a square", Shape2D::Box({0, 0}, {2, 2}, 0),
         Shape2D::Box({2.3f, 2.3f}, {2, 2}, 45), false},
        {"turned box corner into a square", Shape2D::Box({0, 0}, {2, 2}, 0),
         Shape2D::Box({2.3f, 0}, {2, 2}, 45), true},
        {"thin crossing boxes", Shape2D::Box({0, 0}, {10, 0.1f}, 30), Shape2D::Box({0, 0}, {0.1f, 10}, -20),
         true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, above all where a circle meets a
        // box.
        EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Shape2DTest, TurnedBoxBoundsAndNegativeSizes) {
    // The sign of the width is dropped, giving half sizes 1 and 2; the quarter turn then swaps
    // them, so the bounds reach 2 on x and 1 on y.
    Shape2D box = Shape2D::Box({5, 5}, {-2, 4}, 90);
    EXPECT_FLOAT_EQ(box.halfSize.x, 1);
    EXPECT_NEAR(box.Extents().x, 2, 1e-5f);
    EXPECT_NEAR(box.Extents().y, 1, 1e-5f);
    // From the centre this is (1.9, 0.9), inside 2 by 1. The next point is (0.5, 1.5) away, which
    // would be inside only if the box were not turned.
    EXPECT_TRUE(box.Contains({6.9f, 5.9f}));
    EXPECT_FALSE(box.Contains({5.5f, 6.5f}));
    EXPECT_FLOAT_EQ(Shape2D::Circle({0, 0}, -1).radius, 0) << "a negative radius is a point";
}

}  // namespace
