#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

// The authored description of a procedural sprite:
//   {"size": [w, h], "ppu": 64, "pivot": [0.5, 0.5], "shapes": [ ... ]}
// "size" is the image in pixels; "ppu" pixels per world unit (default 100); "pivot" fractions of the
// size from the bottom-left corner (default the centre, see Sprite). Shape coordinates are image pixels
// from the top-left corner, y down, and shapes draw in list order, later ones over earlier ones. Shape
// members: "type" ("circle", "ellipse", "rect", "polygon", "line"); "center" [x, y]; "radius"
// (circle); "radii" [rx, ry] (ellipse); "size" [w, h], "cornerRadius" (rect); "rotation" degrees,
// clockwise as seen (ellipse, rect); "points" [[x, y], ...] (polygon); "from", "to" [x, y],
// "thickness" (line); "fill", "outline" colours "#RRGGBB" or "#RRGGBBAA"; "outlineWidth" (default 1
// when an outline is given; the outline lies inside the shape's edge).
struct SpriteDefinition {
    static constexpr int MAX_SIZE = 4096;
    // Every number of a definition lies within this magnitude. Far larger ones are authoring mistakes,
    // and keeping them away from float's limits keeps the rasteriser's arithmetic finite.
    static constexpr double MAX_MAGNITUDE = 1'000'000.0;

    int width = 0;
    int height = 0;
    float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
    Vector2 pivot{0.5f, 0.5f};
    std::vector<Shape> shapes;

    bool operator==(const SpriteDefinition& o) const = default;

    // On failure returns false and sets error to "<name>: <member>: <problem>", naming the shape index.
    static bool FromJson(const nlohmann::json& json, const std::string& name, SpriteDefinition& out,
                         std::string& error);
};
