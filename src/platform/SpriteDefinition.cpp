/*
 * Turns one JSON record into a sprite definition, or into one message naming the first problem
 * found. FromJson checks the record's own members, then hands each shape to ReadShape, which
 * settles the type before the geometry and the colours. All of them read through a MemberReader,
 * whose first failure sticks and turns later reads into no-ops, so the code can read member after
 * member and check for failure only where it matters. The result is built in a local and moved out
 * at the end.
 */
#include "platform/SpriteDefinition.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct ShapeKind {
    std::string_view name;
    ShapeType type;
};

// Names are matched exactly, case included. A new kind also needs a case in ReadGeometry and a
// place in the list that ReadShapeType's message spells out.
constexpr std::array<ShapeKind, 5> SHAPE_KINDS{{{"circle", ShapeType::Circle},
                                                {"ellipse", ShapeType::Ellipse},
                                                {"rect", ShapeType::Rect},
                                                {"polygon", ShapeType::Polygon},
                                                {"line", ShapeType::Line}}};

std::string InRange(std::string_view what) {
    const int limit = static_cast<int>(SpriteDefinition::MAX_MAGNITUDE);
    return fmt::format("{} from {} to {}", what, -limit, limit);
}

// Reads members of one JSON object; the first problem is kept as "<path>.<member>: <what>".
class MemberReader {
public:
    // Keeps a reference to the object, which must outlive the reader. The path is empty for the
    // sprite's own members and like "shapes[1]" for a shape's.
    MemberReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {}

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    // An explicit null counts as absent. The read methods ask this first because indexing a const
    // json object with a key it lacks is undefined.
    bool Has(const char* key) const { return object_.contains(key) && !object_[key].is_null(); }

    void Fail(const char* key, const std::string& what) {
        if (failed()) return;
        problem_ = path_.empty() ? std::string(key) : path_ + "." + key;
        problem_ += ": " + what;
    }

    enum class Bound { Any, AtLeastZero, AboveZero };

    // Leaves out untouched when the member is absent or bad, so an optional member keeps the
    // default its caller put there.
    void Number(const char* key, float& out, bool required, Bound bound) {
        if (failed()) return;
        if (!Has(key)) {
            if (required) Fail(key, "is missing");
            return;
        }
        float value = 0.0f;
        if (!ReadNumber(object_[key], value)) return Fail(key, InRange("must be a number"));
        // Tested after narrowing to float: 1e-50 is positive as a double but becomes 0 here, and
        // is refused.
        if (bound == Bound::AboveZero && value <= 0.0f) return Fail(key, "must be greater than 0");
        if (bound == Bound::AtLeastZero && value < 0.0f) return Fail(key, "must not be negative");
        out = value;
    }

    // A pair whose second number is bad may already have changed out.x; callers discard the whole
    // definition on failure, so that value goes nowhere.
    void Pair(const char* key, Vector2& out, bool required) {
        if (failed()) return;
        if (!Has(key)) {
            if (required) Fail(key, "is missing");
            return;
        }
        if (!ReadPair(object_[key], out)) Fail(key, InRange("must be a list of two numbers"));
    }

    void Colour(const char* key, Color& out) {
        if (failed() || !Has(key)) return;
        const json& v = object_[key];
        if (!v.is_string() || !Color::FromHex(v.get_ref<const std::string&>().c_str(), out)) {
            Fail(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }

    void Points(const char* key, std::vector<Vector2>& out, size_t minimum) {
        if (failed()) return;
        if (!Has(key)) return Fail(key, "is missing");
        const json& v = object_[key];
        if (!v.is_array()) return Fail(key, "must be a list of [x, y] points");
        out.clear();
        // Points are numbered from 0 in the message, and the first bad one ends the reading.
        for (size_t i = 0; i < v.size(); ++i) {
            Vector2 p;
            if (!ReadPair(v[i], p))
                return Fail(key, InRange(fmt::format("point {} must be a list of two numbers", i)));
            out.push_back(p);
        }
        if (out.size() < minimum) Fail(key, "needs at least " + std::to_string(minimum) + " points");
    }

private:
    static bool ReadNumber(const json& v, float& out) {
        // The limit is checked on the double, before the cast, so a huge value such as 1e300 is
        // refused rather than narrowed to float.
        if (!v.is_number() || std::fabs(v.get<double>()) > SpriteDefinition::MAX_MAGNITUDE) return false;
        out = static_cast<float>(v.get<double>());
        return true;
    }

    static bool ReadPair(const json& v, Vector2& out) {
        return v.is_array() && v.size() == 2 && ReadNumber(v[0], out.x) && ReadNumber(v[1], out.y);
    }

    const json& object_;
    std::string path_;
    std::string problem_;
};

void ReadShapeType(MemberReader& reader, const json& shape, ShapeType& out) {
    if (!shape.contains("type") || !shape["type"].is_string()) {
        return reader.Fail("type", "must be one of circle, ellipse, rect, polygon, line");
    }
    const std::string& name = shape["type"].get_ref<const std::string&>();
    for (const ShapeKind& kind : SHAPE_KINDS) {
        if (kind.name == name) {
            out = kind.type;
            return;
        }
    }
    reader.Fail("type", "unknown shape type \"" + name + "\"");
}

// Needs shape.type to be settled already, since it decides which members are required. Members
// belonging to other kinds are ignored, not reported.
void ReadGeometry(MemberReader& reader, Shape& shape) {
    switch (shape.type) {
        case ShapeType::Circle:
            reader.Pair("center", shape.center, true);
            reader.Number("radius", shape.radii.x, true, MemberReader::Bound::AboveZero);
            // A circle is stored as an ellipse with equal radii: radius 5 gives radii (5, 5).
            shape.radii.y = shape.radii.x;
            break;
        case ShapeType::Ellipse:
            reader.Pair("center", shape.center, true);
            reader.Pair("radii", shape.radii, true);
            // Pair checks only magnitude, so the sign is tested here; without the failed() test it
            // would look at radii that were never read.
            if (!reader.failed() && (shape.radii.x <= 0.0f || shape.radii.y <= 0.0f)) {
                reader.Fail("radii", "must both be greater than 0");
            }
            reader.Number("rotation", shape.rotation, false, MemberReader::Bound::Any);
            break;
        case ShapeType::Rect:
            reader.Pair("center", shape.center, true);
            reader.Pair("size", shape.size, true);
            if (!reader.failed() && (shape.size.x <= 0.0f || shape.size.y <= 0.0f)) {
                reader.Fail("size", "must both be greater than 0");
            }
            reader.Number("cornerRadius", shape.cornerRadius, false, MemberReader::Bound::AtLeastZero);
            reader.Number("rotation", shape.rotation, false, MemberReader::Bound::Any);
            break;
        case ShapeType::Polygon:
            reader.Points("points", shape.points, 3);
            break;
        case ShapeType::Line: {
            Vector2 from;
            Vector2 to;
            reader.Pair("from", from, true);
            reader.Pair("to", to, true);
            reader.Number("thickness", shape.thickness, false, MemberReader::Bound::AboveZero);
            // A line keeps its ends as a two-point list, in the order from, to.
            shape.points = {from, to};
            break;
        }
    }
}

// Fills shape in place and may leave it half read on failure. On success problem is set to empty
// text.
bool ReadShape(const json& item, const std::string& path, Shape& shape, std::string& problem) {
    if (!item.is_object()) {
        problem = path + ": must be an object";
        return false;
    }
    MemberReader reader(item, path);
    ReadShapeType(reader, item, shape.type);
    // Skipped after a bad type, because shape.type would still hold its default and the wrong
    // members would be asked for.
    if (!reader.failed()) ReadGeometry(reader, shape);
    reader.Colour("fill", shape.fill);
    reader.Colour("outline", shape.outline);
    // Naming an outline makes it one wide unless outlineWidth says otherwise, so this must come
    // before that read: an outline alone ends at 1, one with outlineWidth 3 ends at 3.
    if (reader.Has("outline")) shape.outlineWidth = 1.0f;
    reader.Number("outlineWidth", shape.outlineWidth, false, MemberReader::Bound::AtLeastZero);
    // Refuses a shape that would draw nothing, for example one with a fill of alpha 0 and an
    // outline whose outlineWidth is 0.
    if (!reader.failed() && shape.fill.a <= 0.0f && (shape.outline.a <= 0.0f || shape.outlineWidth <= 0.0f)) {
        reader.Fail("fill", "the shape has neither a fill nor a visible outline");
    }
    problem = reader.problem();
    return !reader.failed();
}

}  // namespace

// Leaves out unchanged on failure. Messages start with the sprite's name: if the second shape of
// "orb" is a circle without a radius, error becomes "orb: shapes[1].radius: is missing".
bool SpriteDefinition::FromJson(const json& record, const std::string& name, SpriteDefinition& out,
                                std::string& error) {
    if (!record.is_object()) {
        error = name + ": must be an object";
        return false;
    }
    SpriteDefinition def;
    MemberReader reader(record, "");
    Vector2 size;
    reader.Pair("size", size, true);
    // The range tests run first, so the casts to int only see values that fit. A size of 32.5
    // casts to 32, differs from it and is refused.
    if (!reader.failed() && (size.x < 1.0f || size.y < 1.0f || size.x > MAX_SIZE || size.y > MAX_SIZE ||
                             size.x != static_cast<float>(static_cast<int>(size.x)) ||
                             size.y != static_cast<float>(static_cast<int>(size.y)))) {
        reader.Fail("size", "must be two whole numbers from 1 to " + std::to_string(MAX_SIZE));
    }
    reader.Number("ppu", def.pixelsPerUnit, false, MemberReader::Bound::AboveZero);
    reader.Pair("pivot", def.pivot, false);
    // The list must be present but may be empty, which gives a sprite without shapes.
    if (!reader.failed() && !(record.contains("shapes") && record["shapes"].is_array())) {
        reader.Fail("shapes", "must be a list of shapes");
    }
    if (reader.failed()) {
        error = name + ": " + reader.problem();
        return false;
    }
    def.width = static_cast<int>(size.x);
    def.height = static_cast<int>(size.y);
    const json& shapes = record["shapes"];
    // Sized up front so that each ReadShape call fills its own default-built element, in the order
    // of the list, which is also the drawing order.
    def.shapes.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::string problem;
        if (!ReadShape(shapes[i], "shapes[" + std::to_string(i) + "]", def.shapes[i], problem)) {
            error = name + ": " + problem;
            return false;
        }
    }
    out = std::move(def);
    return true;
}
