/*
 * Parses JSON text and converts single values between JSON and C++ types. The decoders check the
 * type first and write the output only on success, so a caller's default survives a bad value.
 * Problems go to an optional issue handler as text that starts with the value's path.
 */
#include "platform/JsonHelpers.h"

#include <fmt/format.h>

// The exception stays inside: bad text gives nullopt, and error is written only then, if it was
// passed.
std::optional<nlohmann::json> JsonParse(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

void JsonReportMismatch(const JsonIssueHandler& onIssue, const std::string& path, std::string_view expected,
                        const nlohmann::json& found) {
    // For a string at path "size" where a boolean was wanted: "size: expected boolean, found
    // string".
    if (onIssue) onIssue(fmt::format("{}: expected {}, found {}", path, expected, found.type_name()));
}

JsonIssueHandler JsonNestedIssues(const JsonIssueHandler& onIssue, const std::string& path) {
    if (!onIssue || path.empty()) return onIssue;
    // Captures copies, so the returned handler may outlive both arguments. With path "grid", the
    // message "size: ..." arrives as "grid.size: ...".
    return [onIssue, prefix = path + "."](const std::string& message) { onIssue(prefix + message); };
}

bool JsonDecode(const nlohmann::json& value, bool& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_boolean()) {
        JsonReportMismatch(onIssue, path, "boolean", value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonDecode(const nlohmann::json& value, std::string& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_string()) {
        JsonReportMismatch(onIssue, path, "string", value);
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

bool JsonDecode(const nlohmann::json& value, DateTime& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    if (!value.is_string()) {
        JsonReportMismatch(onIssue, path, "date-time text", value);
        return false;
    }
    std::string problem;
    // Text that is no valid date-time is reported with the parser's own explanation instead of a
    // type mismatch.
    std::optional<DateTime> parsed = DateTime::Parse(value.get_ref<const std::string&>(), &problem);
    if (!parsed) {
        if (onIssue) onIssue(fmt::format("{}: {}", path, problem));
        return false;
    }
    out = *parsed;
    return true;
}

nlohmann::json JsonEncode(const DateTime& value) {
    return value.ToIso8601();
}

// Goes through the shortest text that gives back the same float. Widening 0.1f directly would
// store about 0.10000000149, while its text "0.1" read as a double is written as 0.1.
nlohmann::json JsonEncode(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

nlohmann::json JsonEncode(std::string_view value) {
    return std::string(value);
}
