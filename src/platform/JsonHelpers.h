#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DateTime.h"

// Records are read with explicit functions that leave a field untouched when its member is absent, null or
// of an unfitting type, so that an old or damaged text never stops the game: the field keeps its default
// and the problem goes to the optional handler as "path: problem".
using JsonIssueHandler = std::function<void(const std::string& message)>;

// A record type takes part in these helpers by declaring, next to itself:
//   void FromJson(const nlohmann::json& json, Record& record, const JsonIssueHandler& onIssue);
//   nlohmann::json ToJson(const Record& record);
template <typename T>
concept JsonRecord = requires(const nlohmann::json& json, T& record, const T& constRecord,
                              const JsonIssueHandler& onIssue) {
    FromJson(json, record, onIssue);
    { ToJson(constRecord) } -> std::convertible_to<nlohmann::json>;
};

template <typename T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

template <typename T>
concept JsonEnum = std::is_enum_v<T>;

template <typename T>
concept JsonArithmetic = std::is_arithmetic_v<T>;

template <typename T>
concept JsonMapKey = std::same_as<T, std::string> || JsonEnum<T> || JsonInteger<T>;

// Parses text without throwing; on failure returns nothing and sets *error.
std::optional<nlohmann::json> JsonParse(std::string_view text, std::string* error = nullptr);

void JsonReportMismatch(const JsonIssueHandler& onIssue, const std::string& path, std::string_view expected,
                        const nlohmann::json& found);
// A handler that puts "path." in front of each nested member's message.
JsonIssueHandler JsonNestedIssues(const JsonIssueHandler& onIssue, const std::string& path);

bool JsonDecode(const nlohmann::json& value, bool& out, const std::string& path,
                const JsonIssueHandler& onIssue);
bool JsonDecode(const nlohmann::json& value, std::string& out, const std::string& path,
                const JsonIssueHandler& onIssue);
bool JsonDecode(const nlohmann::json& value, DateTime& out, const std::string& path,
                const JsonIssueHandler& onIssue);

template <JsonInteger T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue);
template <std::floating_point T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue);
template <JsonEnum T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue);
template <typename T>
bool JsonDecode(const nlohmann::json& value, std::vector<T>& out, const std::string& path,
                const JsonIssueHandler& onIssue);
template <JsonMapKey K, typename V>
bool JsonDecode(const nlohmann::json& value, std::map<K, V>& out, const std::string& path,
                const JsonIssueHandler& onIssue);
template <JsonRecord T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue);

nlohmann::json JsonEncode(const DateTime& value);
// Writes the shortest text that reads back as the same float, not the float widened to double.
nlohmann::json JsonEncode(float value);
nlohmann::json JsonEncode(std::string_view value);

template <JsonArithmetic T>
nlohmann::json JsonEncode(const T& value) {
    return nlohmann::json(value);
}
template <JsonEnum T>
nlohmann::json JsonEncode(const T& value);
template <typename T>
nlohmann::json JsonEncode(const std::vector<T>& values);
template <JsonMapKey K, typename V>
nlohmann::json JsonEncode(const std::map<K, V>& values);
template <JsonRecord T>
nlohmann::json JsonEncode(const T& record);

// Reads object[name] into field when present and fitting; returns whether the field was set.
template <typename T>
bool JsonRead(const nlohmann::json& object, const std::string& name, T& field,
              const JsonIssueHandler& onIssue = {}) {
    if (!object.is_object()) return false;
    auto member = object.find(name);
    if (member == object.end() || member->is_null()) return false;
    return JsonDecode(*member, field, name, onIssue);
}

template <typename T>
void JsonWrite(nlohmann::json& object, const std::string& name, const T& value) {
    object[name] = JsonEncode(value);
}

// Only integer numbers fit: 2.5 or "3" for an integer field is a damaged member, not something to round.
template <JsonInteger T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_number_integer()) {
        JsonReportMismatch(onIssue, path, "integer", value);
        return false;
    }
    bool isUnsigned = value.is_number_unsigned();
    if (isUnsigned ? !std::in_range<T>(value.get<std::uint64_t>())
                   : !std::in_range<T>(value.get<std::int64_t>())) {
        JsonReportMismatch(onIssue, path, "integer in range", value);
        return false;
    }
    out = isUnsigned ? static_cast<T>(value.get<std::uint64_t>()) : static_cast<T>(value.get<std::int64_t>());
    return true;
}

template <std::floating_point T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_number()) {
        JsonReportMismatch(onIssue, path, "number", value);
        return false;
    }
    // A double beyond the field's range would become infinity, which no stored file can hold.
    const double number = value.get<double>();
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) {
        JsonReportMismatch(onIssue, path, "number in range", value);
        return false;
    }
    out = static_cast<T>(number);
    return true;
}

template <JsonEnum T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    std::underlying_type_t<T> number{};
    if (!JsonDecode(value, number, path, onIssue)) return false;
    out = static_cast<T>(number);
    return true;
}

// All or nothing: one unfitting element keeps the whole default list.
template <typename T>
bool JsonDecode(const nlohmann::json& value, std::vector<T>& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_array()) {
        JsonReportMismatch(onIssue, path, "array", value);
        return false;
    }
    std::vector<T> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        std::string itemPath = onIssue ? path + "[" + std::to_string(i) + "]" : std::string();
        if (!JsonDecode(value[i], item, itemPath, onIssue)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <JsonMapKey K>
bool JsonDecodeKey(const std::string& text, K& key) {
    if constexpr (std::same_as<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> number{};
        if (!JsonDecodeKey(text, number)) return false;
        key = static_cast<K>(number);
        return true;
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
        return error == std::errc() && end == text.data() + text.size();
    }
}

template <JsonMapKey K>
std::string JsonEncodeKey(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

// Keys are member names; integer and enum keys are written as decimal text. All or nothing, as for lists.
template <JsonMapKey K, typename V>
bool JsonDecode(const nlohmann::json& value, std::map<K, V>& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_object()) {
        JsonReportMismatch(onIssue, path, "object", value);
        return false;
    }
    std::map<K, V> items;
    for (const auto& [text, item] : value.items()) {
        K key{};
        std::string itemPath = onIssue ? path + "." + text : std::string();
        if (!JsonDecodeKey(text, key)) {
            if (onIssue) onIssue(itemPath + ": the member name is not a fitting key");
            return false;
        }
        if (!JsonDecode(item, items[key], itemPath, onIssue)) return false;
    }
    out = std::move(items);
    return true;
}

// A record reads member by member, so a damaged member spoils only itself.
template <JsonRecord T>
bool JsonDecode(const nlohmann::json& value, T& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_object()) {
        JsonReportMismatch(onIssue, path, "object", value);
        return false;
    }
    FromJson(value, out, JsonNestedIssues(onIssue, path));
    return true;
}

template <JsonEnum T>
nlohmann::json JsonEncode(const T& value) {
    return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
}

template <typename T>
nlohmann::json JsonEncode(const std::vector<T>& values) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values) array.push_back(JsonEncode(value));
    return array;
}

template <JsonMapKey K, typename V>
nlohmann::json JsonEncode(const std::map<K, V>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[JsonEncodeKey(key)] = JsonEncode(value);
    return object;
}

template <JsonRecord T>
nlohmann::json JsonEncode(const T& record) {
    return ToJson(record);
}
