/*
 * Turns the events of a JSON parse into sprite definitions, using a stack of the enclosing places
 * and the member named last. Opening an object or array pushes a place and closing it pops one,
 * while plain values land in optional fields, so that a missing member can be told from a given
 * one until its object closes. Closing a shape checks it and appends it to the record; closing a
 * record checks that and appends it to the result. A handler that returns false ends the scan, and
 * Read then gives nothing.
 */
#include "platform/SpriteDocumentReader.h"

#include <cmath>

#include "platform/JsonEventScanner.h"

namespace {

struct ShapeKind {
    std::string_view name;
    ShapeType type;
};

// Names match exactly, case included; "Circle" is not in the list and ends the read.
constexpr ShapeKind SHAPE_KINDS[] = {{"circle", ShapeType::Circle},
                                     {"ellipse", ShapeType::Ellipse},
                                     {"rect", ShapeType::Rect},
                                     {"polygon", ShapeType::Polygon},
                                     {"line", ShapeType::Line}};

}  // namespace

// At::Document stays at the bottom of the stack for the whole scan, so the handlers may look at
// stack_.back() without testing for an empty stack. Only an object can open there: a list or plain
// value as the root is refused.
std::optional<SpriteDocumentReader::Definitions> SpriteDocumentReader::Read(std::string_view text) {
    SpriteDocumentReader reader;
    reader.stack_.push_back(At::Document);
    if (!JsonEventScanner::Scan(text, reader)) return std::nullopt;
    // The move is spelled out because definitions_ is a member of a local object, which a plain
    // return would copy.
    return std::move(reader.definitions_);
}

// A null stands only for a whole member. Inside a pair or a list Forget refuses it, so "size":
// [null, 32] ends the read.
bool SpriteDocumentReader::null() {
    return stack_.back() == At::Skipped || Forget();
}

// No known member takes a boolean, so one passes only where values are ignored.
bool SpriteDocumentReader::boolean(bool) {
    return Scalar();
}

// Converting to double may round a 64-bit integer, but only beyond 2^53, far above the magnitude
// that Number accepts.
bool SpriteDocumentReader::number_integer(number_integer_t value) {
    return Number(static_cast<double>(value));
}

bool SpriteDocumentReader::number_unsigned(number_unsigned_t value) {
    return Number(static_cast<double>(value));
}

bool SpriteDocumentReader::number_float(number_float_t value, const string_t&) {
    return Number(value);
}

bool SpriteDocumentReader::string(string_t& value) {
    // Ignored places come first, so that any text under an unknown member passes, whatever it
    // holds.
    if (Scalar()) return true;
    if (stack_.back() != At::Shape) return false;
    switch (member_) {
        case Member::Type:
            for (const ShapeKind& kind : SHAPE_KINDS) {
                if (kind.name == value) {
                    shape_.type = kind.type;
                    return true;
                }
            }
            return false;
        case Member::Fill:
        case Member::Outline: {
            Color colour;
            // A colour that does not parse ends the read instead of leaving the shape with its
            // default.
            if (!Color::FromHex(value.c_str(), colour)) return false;
            (member_ == Member::Fill ? shape_.fill : shape_.outline) = colour;
            return true;
        }
        default:
            return false;
    }
}

bool SpriteDocumentReader::binary(binary_t&) {
    return false;
}

bool SpriteDocumentReader::start_object(std::size_t) {
    switch (stack_.back()) {
        case At::Document:
            stack_.push_back(At::Sprites);
            return true;
        case At::Sprites:
            // Fresh fields keep a member given only in the previous record from leaking into this
            // one; shapes get the same below.
            record_ = {};
            stack_.push_back(At::Record);
            return true;
        case At::Shapes:
            shape_ = {};
            stack_.push_back(At::Shape);
            return true;
        case At::Skipped:
            ++skippedDepth_;
            return true;
        case At::Record:
        case At::Shape:
            // No known member takes an object. Under an unknown one the whole value is passed over
            // by counting depth: for {"a": [1]} the count goes 1, 2, 1, 0, and the last step pops
            // At::Skipped.
            if (member_ != Member::Other) return false;
            skippedDepth_ = 1;
            stack_.push_back(At::Skipped);
            return true;
        default:
            return false;
    }
}

// Keys within a skipped value leave member_ alone. After a shape closes, member_ still names that
// shape's last member, which does no harm: the next value directly inside an object always follows
// a key of its own.
bool SpriteDocumentReader::key(string_t& name) {
    const std::string_view key = name;
    switch (stack_.back()) {
        case At::Sprites:
            name_ = name;
            break;
        case At::Record:
            member_ = key == "size"     ? Member::Size
                      : key == "ppu"    ? Member::Ppu
                      : key == "pivot"  ? Member::Pivot
                      : key == "shapes" ? Member::Shapes
                                        : Member::Other;
            break;
        case At::Shape:
            // "size" gives the same Member::Size as in a record; PairTarget tells the two apart by
            // the top of the stack.
            member_ = key == "type"           ? Member::Type
                      : key == "center"       ? Member::Center
                      : key == "radius"       ? Member::Radius
                      : key == "radii"        ? Member::Radii
                      : key == "rotation"     ? Member::Rotation
                      : key == "size"         ? Member::Size
                      : key == "cornerRadius" ? Member::CornerRadius
                      : key == "points"       ? Member::Points
                      : key == "from"         ? Member::From
                      : key == "to"           ? Member::To
                      : key == "thickness"    ? Member::Thickness
                      : key == "fill"         ? Member::Fill
                      : key == "outline"      ? Member::Outline
                      : key == "outlineWidth" ? Member::OutlineWidth
                                              : Member::Other;
            break;
        default:
            break;
    }
    return true;
}

bool SpriteDocumentReader::end_object() {
    switch (stack_.back()) {
        case At::Skipped:
            if (--skippedDepth_ == 0) stack_.pop_back();
            return true;
        case At::Shape: {
            Shape shape;
            if (!MakeShape(shape_, shape)) return false;
            // record_.shapes holds a list here, because At::Shape is only ever pushed on
            // At::Shapes, and start_array creates the list before pushing that.
            record_.shapes->push_back(std::move(shape));
            stack_.pop_back();
            return true;
        }
        case At::Record:
            stack_.pop_back();
            return EndRecord();
        default:
            stack_.pop_back();
            return true;
    }
}

bool SpriteDocumentReader::start_array(std::size_t) {
    const At at = stack_.back();
    if (at == At::Skipped) {
        ++skippedDepth_;
        return true;
    }
    // Each entry of "points" must itself be a pair, collected in pair_ and appended by EndPair.
    if (at == At::Points) {
        pairCount_ = 0;
        stack_.push_back(At::Pair);
        return true;
    }
    if (at != At::Record && at != At::Shape) return false;
    if (member_ == Member::Other) {
        skippedDepth_ = 1;
        stack_.push_back(At::Skipped);
        return true;
    }
    if (at == At::Record && member_ == Member::Shapes) {
        // A repeated "shapes" member starts again with an empty list, so the last one counts, as
        // with "points" below.
        record_.shapes.emplace();
        stack_.push_back(At::Shapes);
        return true;
    }
    if (at == At::Shape && member_ == Member::Points) {
        shape_.points.emplace();
        stack_.push_back(At::Points);
        return true;
    }
    // What is left are known members that must take a pair; "radius": [5] finds no target and ends
    // the read.
    if (PairTarget() == nullptr) return false;
    pairCount_ = 0;
    stack_.push_back(At::Pair);
    return true;
}

bool SpriteDocumentReader::end_array() {
    switch (stack_.back()) {
        case At::Skipped:
            if (--skippedDepth_ == 0) stack_.pop_back();
            return true;
        case At::Pair:
            return EndPair();
        default:
            stack_.pop_back();
            return true;
    }
}

bool SpriteDocumentReader::parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    return false;
}

bool SpriteDocumentReader::Number(double value) {
    // Tested before the magnitude, so that a huge number under an unknown member does not fail the
    // read.
    if (Scalar()) return true;
    if (std::fabs(value) > SpriteDefinition::MAX_MAGNITUDE) return false;
    if (stack_.back() == At::Pair) {
        // A third number is refused before it is written, since pair_ has room for two.
        if (pairCount_ == 2) return false;
        pair_[pairCount_++] = static_cast<float>(value);
        return true;
    }
    std::optional<float>* target = NumberTarget();
    if (target == nullptr) return false;
    *target = static_cast<float>(value);
    return true;
}

// True for a value in a place the definitions do not read, which is let be.
bool SpriteDocumentReader::Scalar() {
    const At at = stack_.back();
    return at == At::Skipped || ((at == At::Record || at == At::Shape) && member_ == Member::Other);
}

// A member set to null reads as absent.
bool SpriteDocumentReader::Forget() {
    // Null also wipes an earlier value of the same member: "ppu": 50 followed by "ppu": null
    // leaves the default. Under an unknown member nothing is reset and the null is accepted.
    const At at = stack_.back();
    if (at != At::Record && at != At::Shape) return false;
    if (std::optional<Vector2>* pair = PairTarget()) {
        pair->reset();
    } else if (std::optional<float>* number = NumberTarget()) {
        number->reset();
    } else if (at == At::Record && member_ == Member::Shapes) {
        record_.shapes.reset();
    } else if (at == At::Shape) {
        switch (member_) {
            case Member::Type:
                shape_.type.reset();
                break;
            case Member::Fill:
                shape_.fill.reset();
                break;
            case Member::Outline:
                shape_.outline.reset();
                break;
            case Member::Points:
                shape_.points.reset();
                break;
            default:
                break;
        }
    }
    return true;
}

// Gives the field that the current member fills with a pair, or null if it takes none. It goes by
// the top of the stack, so it answers only while a record or shape is on top, not during the pair
// itself.
std::optional<Vector2>* SpriteDocumentReader::PairTarget() {
    const At at = stack_.back();
    if (at == At::Record) {
        if (member_ == Member::Size) return &record_.size;
        if (member_ == Member::Pivot) return &record_.pivot;
    } else if (at == At::Shape) {
        switch (member_) {
            case Member::Center:
                return &shape_.center;
            case Member::Radii:
                return &shape_.radii;
            case Member::Size:
                return &shape_.size;
            case Member::From:
                return &shape_.from;
            case Member::To:
                return &shape_.to;
            default:
                break;
        }
    }
    return nullptr;
}

// The counterpart of PairTarget for members that take a single number, with the same dependence on
// the stack.
std::optional<float>* SpriteDocumentReader::NumberTarget() {
    const At at = stack_.back();
    if (at == At::Record) return member_ == Member::Ppu ? &record_.ppu : nullptr;
    if (at != At::Shape) return nullptr;
    switch (member_) {
        case Member::Radius:
            return &shape_.radius;
        case Member::Rotation:
            return &shape_.rotation;
        case Member::CornerRadius:
            return &shape_.cornerRadius;
        case Member::Thickness:
            return &shape_.thickness;
        case Member::OutlineWidth:
            return &shape_.outlineWidth;
        default:
            return nullptr;
    }
}

bool SpriteDocumentReader::EndPair() {
    // A pair with fewer than two numbers, such as [3], is refused; Number has already turned away
    // a third.
    if (pairCount_ != 2) return false;
    // Popped first, so that the place around the pair is on top for the test below and for
    // PairTarget. That target cannot be null: start_array found it before opening the pair, and no
    // key can come in between.
    stack_.pop_back();
    const Vector2 pair{pair_[0], pair_[1]};
    if (stack_.back() == At::Points) {
        shape_.points->push_back(pair);
    } else {
        *PairTarget() = pair;
    }
    return true;
}

bool SpriteDocumentReader::EndRecord() {
    // Both members must be given, but an empty list of shapes is enough.
    if (!record_.size || !record_.shapes) return false;
    const Vector2 size = *record_.size;
    constexpr float MAX_SIZE = SpriteDefinition::MAX_SIZE;
    // Sizes must be whole pixels from 1 to MAX_SIZE: 64.5 becomes 64 as an int, differs from
    // itself and is refused. The range is tested first, so the conversion to int cannot overflow.
    if (size.x < 1.0f || size.y < 1.0f || size.x > MAX_SIZE || size.y > MAX_SIZE ||
        size.x != static_cast<float>(static_cast<int>(size.x)) ||
        size.y != static_cast<float>(static_cast<int>(size.y))) {
        return false;
    }
    SpriteDefinition definition;
    if (record_.ppu) {
        if (*record_.ppu <= 0.0f) return false;
        definition.pixelsPerUnit = *record_.ppu;
    }
    // Without "pivot" or "ppu" the definition keeps its own defaults.
    if (record_.pivot) definition.pivot = *record_.pivot;
    definition.width = static_cast<int>(size.x);
    definition.height = static_cast<int>(size.y);
    definition.shapes = std::move(*record_.shapes);
    // The moves leave name_ and record_ spent; the next key and the next start_object fill them
    // anew.
    definitions_.emplace_back(std::move(name_), std::move(definition));
    return true;
}

bool SpriteDocumentReader::MakeShape(const ShapeFields& fields, Shape& shape) {
    if (!fields.type) return false;
    shape.type = *fields.type;
    if (!MakeGeometry(fields, shape)) return false;
    if (fields.fill) shape.fill = *fields.fill;
    // The order matters: an outline brings a width of 1, which an explicit "outlineWidth" then
    // replaces, even with 0.
    if (fields.outline) {
        shape.outline = *fields.outline;
        shape.outlineWidth = 1.0f;
    }
    if (fields.outlineWidth) {
        if (*fields.outlineWidth < 0.0f) return false;
        shape.outlineWidth = *fields.outlineWidth;
    }
    // A shape that would draw nothing is refused, for example one with the fill "#FF000000" and an
    // outline of width 0.
    return shape.fill.a > 0.0f || (shape.outline.a > 0.0f && shape.outlineWidth > 0.0f);
}

// Checks and copies only the members that the type uses; others are ignored, so a "rotation" on a
// circle neither fails nor has an effect.
bool SpriteDocumentReader::MakeGeometry(const ShapeFields& fields, Shape& shape) {
    switch (shape.type) {
        case ShapeType::Circle:
            if (!fields.center || !fields.radius || *fields.radius <= 0.0f) return false;
            shape.center = *fields.center;
            // A circle is stored as an ellipse with equal radii.
            shape.radii = {*fields.radius, *fields.radius};
            return true;
        case ShapeType::Ellipse:
            if (!fields.center || !fields.radii || fields.radii->x <= 0.0f || fields.radii->y <= 0.0f)
                return false;
            shape.center = *fields.center;
            shape.radii = *fields.radii;
            shape.rotation = fields.rotation.value_or(shape.rotation);
            return true;
        case ShapeType::Rect:
            if (!fields.center || !fields.size || fields.size->x <= 0.0f || fields.size->y <= 0.0f)
                return false;
            if (fields.cornerRadius && *fields.cornerRadius < 0.0f) return false;
            shape.center = *fields.center;
            shape.size = *fields.size;
            shape.cornerRadius = fields.cornerRadius.value_or(shape.cornerRadius);
            shape.rotation = fields.rotation.value_or(shape.rotation);
            return true;
        case ShapeType::Polygon:
            if (!fields.points || fields.points->size() < 3) return false;
            shape.points = *fields.points;
            return true;
        case ShapeType::Line:
            // A missing thickness keeps the shape's default, but one of zero or less is refused.
            if (!fields.from || !fields.to || (fields.thickness && *fields.thickness <= 0.0f)) return false;
            shape.thickness = fields.thickness.value_or(shape.thickness);
            // A line keeps its two ends in the same list that holds a polygon's corners.
            shape.points = {*fields.from, *fields.to};
            return true;
    }
    return false;
}
