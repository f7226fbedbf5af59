/*
 * Converts nodes of a parsed JSON document into checked C++ values. At and Member step to a child
 * and extend the path, and the As functions test the type, report a mismatch through the shared
 * reader and return a usable value anyway. Stricter readers build on simpler ones, such as
 * AsFloatInRange on AsFloatAtLeast on AsFloat, and may call Fail again after an inner failure,
 * which is harmless because the first problem is the one kept. Values only point into the
 * document, so it must outlive them.
 */
#include "data/JsonValue.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "data/AssetReader.h"
#include "data/CompositeFormat.h"
#include "data/JsonObject.h"
#include "platform/Localization.h"

namespace {

// Every member read makes its path, so it is made in one allocation.
std::string ChildPath(const std::string& parent, std::string_view key) {
    std::string path;
    // Room for the slash and for two escapes, each of which adds one character.
    path.reserve(parent.size() + 1 + key.size() + 2);
    path.append(parent).push_back('/');
    // JSON Pointer reserves '~' and '/', so the key "a/b" under "/x" becomes "/x/a~1b".
    for (char c : key) {
        if (c == '~') {
            path.append("~0");
        } else if (c == '/') {
            path.append("~1");
        } else {
            path.push_back(c);
        }
    }
    return path;
}

// Built with fmt: GCC 12 at -O3 reports a false -Wrestrict overlap for "\"" + std::string(...).
std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

}  // namespace

bool JsonValue::IsString() const {
    return node_ != nullptr && node_->is_string();
}

bool JsonValue::FileOk() const {
    return reader_->Ok();
}

void JsonValue::Fail(std::string_view message) const {
    reader_->Fail(path_, message);
}

const char* JsonValue::TypeName() const {
    // Tested before is_number, which is also true for fractional numbers.
    if (node_->is_number_float()) return "a fractional number";
    if (node_->is_number()) return "an integer";
    if (node_->is_string()) return "a string";
    if (node_->is_boolean()) return "a boolean";
    if (node_->is_object()) return "an object";
    if (node_->is_array()) return "an array";
    return "null";
}

// The value must not be missing, because TypeName reads node_. Callers test IsMissing first, which
// also keeps an absent field from being reported a second time.
bool JsonValue::Expect(bool matches, std::string_view expected) const {
    if (!matches) Fail("expected " + std::string(expected) + ", got " + TypeName());
    return matches;
}

std::string JsonValue::AsString(std::string_view fallback) const {
    if (IsMissing() || !Expect(node_->is_string(), "a string")) return std::string(fallback);
    return node_->get<std::string>();
}

std::string JsonValue::AsNonEmptyString() const {
    std::string text = AsString();
    // A value of the wrong type also arrives here as empty text; the is_string test keeps it from
    // being called empty.
    if (!IsMissing() && node_->is_string() && text.empty()) Fail("must not be empty");
    return text;
}

Color JsonValue::AsColor(const Color& fallback) const {
    if (IsMissing()) return fallback;
    const std::string text = AsString();
    Color color;
    if (!Color::FromHex(text.c_str(), color)) {
        Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return fallback;
    }
    return color;
}

std::vector<std::string> JsonValue::AsNameList() const {
    std::vector<std::string> names;
    const size_t count = IsMissing() ? 0 : ArraySize();
    // Stops at the first bad element, since later problems would not be kept.
    for (size_t i = 0; i < count && FileOk(); ++i) names.push_back(At(i).AsNonEmptyString());
    return names;
}

std::string JsonValue::AsTextKey() const {
    std::string key = AsNonEmptyString();
    const Localization* texts = reader_->Texts();
    // A reader without texts fails every non-empty key. An empty key is skipped, as it is either
    // missing or already reported.
    if (!key.empty() && (texts == nullptr || !texts->Has(key))) {
        Fail(fmt::format("no text \"{}\" in {}", key, Localization::DEFAULT_FILE));
    }
    return key;
}

std::string JsonValue::AsTextKeyTemplate(int argCount) const {
    std::string key = AsTextKey();
    std::string error;
    // With a non-empty key and FileOk still true, AsTextKey has found the key, so Texts() cannot
    // be null here.
    if (!key.empty() && FileOk() && !CompositeFormat::Validate(reader_->Texts()->Get(key), argCount, error)) {
        Fail(fmt::format("text \"{}\": {}", key, error));
    }
    return key;
}

bool JsonValue::AsBool(bool fallback) const {
    if (IsMissing() || !Expect(node_->is_boolean(), "a boolean")) return fallback;
    return node_->get<bool>();
}

float JsonValue::AsFloat(float fallback) const {
    if (IsMissing() || !Expect(node_->is_number(), "a number")) return fallback;
    const double value = node_->get<double>();
    // Tested after narrowing, because 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(static_cast<float>(value))) {
        Fail("number out of range");
        return fallback;
    }
    return static_cast<float>(value);
}

// A number below the minimum is reported but still returned, not swapped for the fallback, so
// callers must check FileOk before using it. The fallback of a missing value is not checked
// against the minimum.
float JsonValue::AsFloatAtLeast(float min, float fallback) const {
    const float value = AsFloat(fallback);
    if (!IsMissing() && value < min) {
        Fail("must be at least " + CompositeFormat::ShortestNumber(min) + ", got " +
             CompositeFormat::ShortestNumber(value));
    }
    return value;
}

float JsonValue::AsFloatInRange(float min, float max, float fallback) const {
    const float value = AsFloatAtLeast(min, fallback);
    if (!IsMissing() && value > max) {
        Fail(fmt::format("must be at most {}, got {}", CompositeFormat::ShortestNumber(max),
                         CompositeFormat::ShortestNumber(value)));
    }
    return value;
}

float JsonValue::AsPositiveFloat(float fallback) const {
    const float value = AsFloat(fallback);
    // Zero is rejected too, although it is the default fallback for a missing value.
    if (!IsMissing() && !(value > 0.0f)) {
        Fail("must be greater than 0, got " + CompositeFormat::ShortestNumber(value));
    }
    return value;
}

int32_t JsonValue::AsInt(int32_t fallback) const {
    // Accepts signed and unsigned integers, but not 3.0, which the parser stores as a fractional
    // number.
    if (IsMissing() || !Expect(node_->is_number_integer(), "an integer")) return fallback;
    // Unsigned values are compared as uint64_t, so that a number above the int64_t range cannot
    // turn negative and slip past the check. Converting straight to int32_t would let 4294967297
    // through as 1.
    if (node_->is_number_unsigned()) {
        const auto value = node_->get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(value);
    } else {
        const auto value = node_->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(value);
        }
    }
    Fail("integer out of the 32-bit range");
    return fallback;
}

int32_t JsonValue::AsIntAtLeast(int32_t min, int32_t fallback) const {
    const int32_t value = AsInt(fallback);
    if (!IsMissing() && value < min) {
        Fail("must be at least " + std::to_string(min) + ", got " + std::to_string(value));
    }
    return value;
}

int32_t JsonValue::AsIntInRange(int32_t min, int32_t max, int32_t fallback) const {
    const int32_t value = AsIntAtLeast(min, fallback);
    if (!IsMissing() && value > max) Fail(fmt::format("must be at most {}, got {}", max, value));
    return value;
}

// A missing value passes as `expected`, so one absent number does not set off a numbering error as
// well.
int32_t JsonValue::AsSequenceNumber(int32_t expected) const {
    const int32_t value = AsInt(expected);
    if (!IsMissing() && value != expected) {
        Fail("expected " + std::to_string(expected) + ", got " + std::to_string(value) +
             " (entries are numbered 1, 2, 3, ... in order, without gaps)");
    }
    return value;
}

int32_t JsonValue::AsEnumValue(std::span<const std::string_view> names, int32_t first,
                               std::string_view typeName, int32_t fallback) const {
    if (IsMissing()) return fallback;
    if (node_->is_string()) {
        const std::string name = node_->get<std::string>();
        // The names stand for consecutive values from `first`: with `first` 1, the name at index 2
        // gives 3.
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return first + static_cast<int32_t>(i);
        }
        Fail("unknown " + std::string(typeName) + " " + Quoted(name));
        return fallback;
    }
    if (!Expect(node_->is_number_integer(), "a member name of " + std::string(typeName))) return fallback;
    const int32_t value = AsInt(fallback);
    // Four names starting at 1 give 1 + 4 - 1 = 4 as the highest valid value.
    const int32_t last = first + static_cast<int32_t>(names.size()) - 1;
    if (value < first || value > last) {
        Fail(std::string(typeName) + " " + std::to_string(value) + " out of range " + std::to_string(first) +
             ".." + std::to_string(last));
        return fallback;
    }
    return value;
}

// On failure the result wraps a missing value, so JsonObject::Field stays quiet instead of
// reporting each field as absent.
JsonObject JsonValue::AsObject() const {
    if (IsMissing() || !Expect(node_->is_object(), "an object"))
        return JsonObject(JsonValue(nullptr, path_, reader_));
    return JsonObject(*this);
}

size_t JsonValue::ArraySize() const {
    if (IsMissing() || !Expect(node_->is_array(), "an array")) return 0;
    return node_->size();
}

JsonValue JsonValue::At(size_t index) const {
    // Enough for the 20 digits of the largest 64-bit index. to_chars writes no terminator, so the
    // view ends at written.ptr.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    std::string path = ChildPath(path_, std::string_view(digits, written.ptr));
    if (IsMissing() || !node_->is_array() || index >= node_->size())
        return JsonValue(nullptr, std::move(path), reader_);
    return JsonValue(&(*node_)[index], std::move(path), reader_);
}

// Absence is not reported here, since only the caller knows whether the member is required. The
// path is built even then, so a later Fail can name the place.
JsonValue JsonValue::Member(std::string_view key) const {
    std::string path = ChildPath(path_, key);
    if (IsMissing() || !node_->is_object()) return JsonValue(nullptr, std::move(path), reader_);
    const auto it = node_->find(key);
    return JsonValue(it == node_->end() ? nullptr : &*it, std::move(path), reader_);
}

std::vector<std::string> JsonValue::MemberNames() const {
    std::vector<std::string> names;
    if (IsMissing() || !node_->is_object()) return names;
    names.reserve(node_->size());
    for (const auto& [key, value] : node_->items()) names.push_back(key);
    return names;
}
