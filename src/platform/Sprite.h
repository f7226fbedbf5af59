#pragma once

#include <memory>

#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

// A drawable region of a texture with its placement rules. The pivot is the point that sits on the
// object's position and about which it turns, as a fraction of the region measured from its
// bottom-left corner: (0.5, 0.5) is the centre, (0.5, 0) the middle of the bottom edge.
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    std::shared_ptr<Texture> texture;
    // In texture pixels, origin top-left.
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    Sprite() = default;
    // Covers the whole texture.
    Sprite(std::shared_ptr<Texture> wholeTexture, float ppu, Vector2 pivotPoint);

    bool valid() const { return texture != nullptr && rect.width > 0.0f && rect.height > 0.0f; }
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};
