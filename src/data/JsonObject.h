#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"

// A JSON object being read as one record. It remembers which members were asked for so that
// RejectUnknownFields can catch a misspelt optional field, which would otherwise silently fall back
// to its default.
class JsonObject {
public:
    explicit JsonObject(JsonValue value) : value_(std::move(value)) {}

    const JsonValue& Value() const { return value_; }
    bool Has(std::string_view name) const;
    // A required member; its absence is reported and a missing value returned.
    JsonValue Field(std::string_view name);
    // A member that may be absent; a missing value stands in for it.
    JsonValue Optional(std::string_view name);
    // Member names in document order, all counted as read (for objects keyed by data).
    std::vector<std::string> Keys();
    void RejectUnknownFields() const;

private:
    JsonValue value_;
    std::vector<std::string> read_;
};
