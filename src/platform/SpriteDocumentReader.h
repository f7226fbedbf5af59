#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Shape.h"
#include "platform/SpriteDefinition.h"
#include "platform/Vector2.h"

// Reads a whole document of sprite definitions by name in one streaming pass (JsonEventScanner),
// without building a JSON tree: the quick way through a good file. It only accepts what
// SpriteDefinition::FromJson accepts and gives the same definitions; at the first thing it does not
// expect (a syntax error, text outside plain JSON, a bad or merely unusual value) it stops and gives
// nothing, and the caller reads the document the thorough way, which says what is wrong.
class SpriteDocumentReader : public nlohmann::json_sax<nlohmann::json> {
public:
    using Definitions = std::vector<std::pair<std::string, SpriteDefinition>>;

    // The definitions in document order (a repeated name comes again, and the last one counts), or
    // nothing.
    static std::optional<Definitions> Read(std::string_view text);

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& name) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception& ex) override;

private:
    // Where the parse stands: which JSON value encloses the next event.
    enum class At { Document, Sprites, Record, Shapes, Shape, Pair, Points, Skipped };
    // The member whose value comes next; the record's and the shapes' members share one list.
    enum class Member {
        Other,
        Size,
        Ppu,
        Pivot,
        Shapes,
        Type,
        Center,
        Radius,
        Radii,
        Rotation,
        CornerRadius,
        Points,
        From,
        To,
        Thickness,
        Fill,
        Outline,
        OutlineWidth
    };

    struct ShapeFields {
        std::optional<ShapeType> type;
        std::optional<Vector2> center;
        std::optional<Vector2> radii;
        std::optional<Vector2> size;
        std::optional<Vector2> from;
        std::optional<Vector2> to;
        std::optional<float> radius;
        std::optional<float> rotation;
        std::optional<float> cornerRadius;
        std::optional<float> thickness;
        std::optional<float> outlineWidth;
        std::optional<Color> fill;
        std::optional<Color> outline;
        std::optional<std::vector<Vector2>> points;
    };
    struct RecordFields {
        std::optional<Vector2> size;
        std::optional<Vector2> pivot;
        std::optional<float> ppu;
        std::optional<std::vector<Shape>> shapes;
    };

    bool Number(double value);
    bool Scalar();
    bool Forget();
    std::optional<Vector2>* PairTarget();
    std::optional<float>* NumberTarget();
    bool EndPair();
    bool EndRecord();
    static bool MakeShape(const ShapeFields& fields, Shape& shape);
    static bool MakeGeometry(const ShapeFields& fields, Shape& shape);

    std::vector<At> stack_;
    Member member_ = Member::Other;
    int skippedDepth_ = 0;
    float pair_[2] = {0.0f, 0.0f};
    int pairCount_ = 0;
    std::string name_;
    RecordFields record_;
    ShapeFields shape_;
    Definitions definitions_;
};
