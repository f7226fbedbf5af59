#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/EnumInfo.h"
#include "platform/Color.h"

class AssetReader;
class JsonObject;

// A read position inside an authored JSON document: one value together with its JSON-pointer path.
// Every read checks the type and reports "file: path: message" through the reader on a mismatch,
// then returns the fallback; callers check FileOk once a record is done. A missing value (a
// required field that was absent, already reported) quietly gives the fallback as well.
class JsonValue {
public:
    JsonValue(const nlohmann::json* node, std::string path, AssetReader* reader)
        : node_(node), path_(std::move(path)), reader_(reader) {}

    const std::string& Path() const { return path_; }
    bool IsMissing() const { return node_ == nullptr; }
    bool IsString() const;
    // False once any problem has been reported in this value's file.
    bool FileOk() const;

    // Reports a problem with this value; only the first problem of a file is kept.
    void Fail(std::string_view message) const;

    std::string AsString(std::string_view fallback = "") const;
    std::string AsNonEmptyString() const;
    // A colour written "#RRGGBB" or "#RRGGBBAA"; the fallback when the value is missing.
    Color AsColor(const Color& fallback) const;
    // An array of non-empty strings; empty when the value is missing.
    std::vector<std::string> AsNameList() const;
    // The key of a text of the language file, which must hold it.
    std::string AsTextKey() const;
    // The key of a text of the language file that is a composite format (CompositeFormat) for
    // argCount arguments.
    std::string AsTextKeyTemplate(int argCount) const;
    bool AsBool(bool fallback = false) const;
    float AsFloat(float fallback = 0.0f) const;
    float AsFloatAtLeast(float min, float fallback = 0.0f) const;
    float AsPositiveFloat(float fallback = 0.0f) const;
    // For values the game loops or allocates by: beyond max a run would stall or overflow.
    float AsFloatInRange(float min, float max, float fallback = 0.0f) const;
    int32_t AsInt(int32_t fallback = 0) const;
    int32_t AsIntAtLeast(int32_t min, int32_t fallback = 0) const;
    // For counts the game loops or allocates by, as AsFloatInRange.
    int32_t AsIntInRange(int32_t min, int32_t max, int32_t fallback = 0) const;
    // For tables keyed 1..N: the value must be exactly `expected`.
    int32_t AsSequenceNumber(int32_t expected) const;

    // A member name ("Rare") or its integer value (3).
    template <typename E>
    E AsEnum(E fallback = E{}) const {
        return static_cast<E>(AsEnumValue(EnumInfo<E>::NAMES, EnumInfo<E>::FIRST, EnumInfo<E>::TYPE_NAME,
                                          static_cast<int32_t>(fallback)));
    }

    JsonObject AsObject() const;
    // The number of elements; 0 (and a type error) when this is not an array.
    size_t ArraySize() const;
    JsonValue At(size_t index) const;
    JsonValue Member(std::string_view key) const;
    // The document node itself, for readers of a nested format of their own; null when missing.
    const nlohmann::json* Node() const { return node_; }
    // Member names in document order; empty when this is not an object.
    std::vector<std::string> MemberNames() const;

private:
    const char* TypeName() const;
    bool Expect(bool matches, std::string_view expected) const;
    int32_t AsEnumValue(std::span<const std::string_view> names, int32_t first, std::string_view typeName,
                        int32_t fallback) const;

    const nlohmann::json* node_;
    std::string path_;
    AssetReader* reader_;
};
