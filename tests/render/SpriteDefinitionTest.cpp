/*
 * Checks how sprite records in JSON become SpriteDefinition values and, for bad ones, the exact
 * wording of the error. One good record is read field by field; a parameterised suite then feeds
 * FromJson one faulty record per case under the name "coin" and compares the whole message. Faulty
 * shapes are placed by WithShapes behind a good one, so the message must also carry the right
 * index. The last test goes one level up to SpriteCache, which gathers the messages of several
 * records and still keeps the good sprite.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/SpriteCache.h"
#include "platform/SpriteDefinition.h"

namespace {

using nlohmann::json;

TEST(SpriteDefinition, ReadsAFullRecord) {
    json record = json::parse(R"({
        "size": [64, 32], "ppu": 64, "pivot": [0.5, 0],
        "shapes": [
            {"type": "circle", "center": [32, 16], "radius": 10, "fill": "#FF8800", "outline": "#000000", "outlineWidth": 2},
            {"type": "ellipse", "center": [10, 10], "radii": [5, 3], "rotation": 30, "fill": "#00FF0080"},
            {"type": "rect", "center": [20, 20], "size": [8, 4], "cornerRadius": 1, "outline": "#FFFFFF"},
            {"type": "polygon", "points": [[0, 0], [4, 0], [0, 4]], "fill": "#112233"},
            {"type": "line", "from": [0, 0], "to": [10, 10], "thickness": 3, "fill": "#445566"}
        ]})");
    SpriteDefinition def;
    std::string error;
    ASSERT_TRUE(SpriteDefinition::FromJson(record, "hero", def, error)) << error;
    EXPECT_EQ(def.width, 64);
    EXPECT_EQ(def.height, 32);
    EXPECT_FLOAT_EQ(def.pixelsPerUnit, 64.0f);
    EXPECT_EQ(def.pivot, (Vector2{0.5f, 0.0f}));
    ASSERT_EQ(def.shapes.size(), 5u);
    EXPECT_EQ(def.shapes[0].type, ShapeType::Circle);
    EXPECT_FLOAT_EQ(def.shapes[0].radii.x, 10.0f);
    EXPECT_FLOAT_EQ(def.shapes[0].outlineWidth, 2.0f);
    // The last two hex digits are alpha: 80 is 128 of 255. A colour with six digits carries no
    // alpha of its own.
    EXPECT_NEAR(def.shapes[1].fill.a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(def.shapes[2].outlineWidth, 1.0f) << "an outline without a width is one pixel";
    EXPECT_EQ(def.shapes[3].points.size(), 3u);
    // A line has no fields of its own for its ends: "from" and "to" become the two entries of
    // points, in that order.
    EXPECT_EQ(def.shapes[4].points, (std::vector<Vector2>{{0, 0}, {10, 10}}));
    EXPECT_FLOAT_EQ(def.shapes[4].thickness, 3.0f);
}

// One faulty record with its full expected message. Both pointers must outlive the test run, so
// they refer to string literals or to the constant strings below.
struct BadRecord {
    const char* record;
    const char* error;
};

class SpriteDefinitionErrors : public ::testing::TestWithParam<BadRecord> {};

TEST_P(SpriteDefinitionErrors, NameTheSpriteAndTheShape) {
    SpriteDefinition def;
    // A marker value: had the failed read written a size into the output, the 7 would be gone.
    def.width = 7;
    std::string error;
    EXPECT_FALSE(SpriteDefinition::FromJson(json::parse(GetParam().record), "coin", def, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(def.width, 7) << "a failed read leaves the output alone";
}

// A valid shape that takes index 0, so that the faulty one is reported as shapes[1] and a reader
// that always named the first shape would fail.
const char* const CIRCLE = R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": "#FFFFFF"})";

// Takes the second shape as raw JSON text, which need not be an object: NOT_OBJECT passes a bare
// 3.
std::string WithShapes(const std::string& second) {
    return std::string(R"({"size": [8, 8], "shapes": [)") + CIRCLE + ", " + second + "]}";
}

// These strings are objects at namespace scope because the cases keep only their c_str() pointers;
// a temporary would be gone before the test runs.
const std::string UNKNOWN_TYPE = WithShapes(R"({"type": "star", "fill": "#FFFFFF"})");
const std::string BAD_RADIUS =
    WithShapes(R"({"type": "circle", "center": [1, 1], "radius": -2, "fill": "#FFFFFF"})");
const std::string BAD_COLOUR =
    WithShapes(R"({"type": "circle", "center": [1, 1], "radius": 2, "fill": "orange"})");
// Valid in its geometry, but with nothing to paint. The error is reported at fill although the
// outline is missing as well.
const std::string NO_PAINT = WithShapes(R"({"type": "circle", "center": [1, 1], "radius": 2})");
const std::string FEW_POINTS =
    WithShapes(R"({"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#FFFFFF"})");
const std::string NOT_OBJECT = WithShapes("3");
const std::string MISSING_CENTER = WithShapes(R"({"type": "rect", "size": [2, 2], "fill": "#FFFFFF"})");
// Numbers beyond float's range used to turn into infinities that the rasteriser cast to pixel indices.
const std::string HUGE_CENTER =
    WithShapes(R"({"type": "ellipse", "center": [4e50, 2], "radii": [5, 7], "fill": "#FFFFFF"})");
const std::string HUGE_ROTATION =
    WithShapes(R"({"type": "rect", "center": [2, 2], "size": [2, 2], "rotation": 1e300, "fill": "#FFFFFF"})");
// Unlike 4e50 and 1e300, -2e6 fits in a float, so this case tests the limit of 1000000 itself.
// Point numbers in the message start at 0, so the second point is point 1.
const std::string HUGE_POINT =
    WithShapes(R"({"type": "polygon", "points": [[0, 0], [-2e6, 1], [0, 4]], "fill": "#FFFFFF"})");

// Messages are built from the sprite's name, the path to the value and the reason. Faults of the
// record itself have a short path such as size or ppu, or none when the record is not an object.
// The comparison is exact, so a change of wording in the reader has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDefinitionErrors,
    ::testing::Values(
        BadRecord{R"({"shapes": []})", "coin: size: is missing"},
        BadRecord{R"({"size": [8.5, 8], "shapes": []})",
                  "coin: size: must be two whole numbers from 1 to 4096"},
        BadRecord{R"({"size": [8, 8], "ppu": 0, "shapes": []})", "coin: ppu: must be greater than 0"},
        BadRecord{R"({"size": [8, 8]})", "coin: shapes: must be a list of shapes"},
        BadRecord{R"([1, 2])", "coin: must be an object"},
        BadRecord{UNKNOWN_TYPE.c_str(), "coin: shapes[1].type: unknown shape type \"star\""},
        BadRecord{BAD_RADIUS.c_str(), "coin: shapes[1].radius: must be greater than 0"},
        BadRecord{BAD_COLOUR.c_str(), "coin: shapes[1].fill: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        BadRecord{NO_PAINT.c_str(),
                  "coin: shapes[1].fill: the shape has neither a fill nor a visible outline"},
        BadRecord{FEW_POINTS.c_str(), "coin: shapes[1].points: needs at least 3 points"},
        BadRecord{NOT_OBJECT.c_str(), "coin: shapes[1]: must be an object"},
        BadRecord{MISSING_CENTER.c_str(), "coin: shapes[1].center: is missing"},
        BadRecord{HUGE_CENTER.c_str(),
                  "coin: shapes[1].center: must be a list of two numbers from -1000000 to 1000000"},
        BadRecord{HUGE_ROTATION.c_str(),
                  "coin: shapes[1].rotation: must be a number from -1000000 to 1000000"},
        BadRecord{HUGE_POINT.c_str(),
                  "coin: shapes[1].points: point 1 must be a list of two numbers from -1000000 to 1000000"},
        BadRecord{R"({"size": [8, 8], "ppu": 1e39, "shapes": []})",
                  "coin: ppu: must be a number from -1000000 to 1000000"}));

TEST(SpriteCache, LoadsGoodSpritesAndReportsEveryBadOne) {
    SpriteCache cache;
    std::string error;
    EXPECT_FALSE(cache.LoadJsonText(R"({
        "coin": {"size": [16, 16], "ppu": 16, "shapes": [{"type": "circle", "center": [8, 8], "radius": 7, "fill": "#FFD700"}]},
        "bad1": {"size": [16, 16], "shapes": [{"type": "hexagon"}]},
        "bad2": {"size": [0, 16], "shapes": []}
    })",
                                    error));
    // One line per bad sprite, joined by a newline with none at the end. The call returns false,
    // yet the good sprite is stored.
    EXPECT_EQ(error,
              "bad1: shapes[0].type: unknown shape type \"hexagon\"\n"
              "bad2: size: must be two whole numbers from 1 to 4096");
    EXPECT_EQ(cache.size(), 1u);
    const Sprite* coin = cache.Find("coin");
    ASSERT_NE(coin, nullptr);
    // 16 pixels at 16 pixels per unit make one world unit each way.
    EXPECT_EQ(coin->worldSize(), (Vector2{1.0f, 1.0f}));
    // Has to come before the call to image() below, which asks for the pixels.
    EXPECT_FALSE(coin->texture->produced()) << "nothing is rasterised until a drawing backend asks";
    EXPECT_EQ(coin->texture->image().At(8, 8)[3], 255);
    EXPECT_EQ(cache.Find("bad1"), nullptr);

    EXPECT_FALSE(cache.LoadJsonText("{ not json", error));
    // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
    // message is left open.
    EXPECT_EQ(error.rfind("sprites: ", 0), 0u) << error;
}

}  // namespace
