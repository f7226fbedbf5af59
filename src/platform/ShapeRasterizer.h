#pragma once

#include <vector>

#include "platform/Image.h"
#include "platform/Shape.h"
#include "platform/SpriteDefinition.h"

// Turns shape lists into pixels. Each pixel's coverage comes from its centre's signed distance to the
// shape's edge, which gives a one-pixel anti-aliased border and exact inner outlines.
class ShapeRasterizer {
public:
    static Image Rasterize(const SpriteDefinition& definition);
    // Composites the shapes, in order, over what the image already holds.
    static void Draw(const std::vector<Shape>& shapes, Image& target);
};
