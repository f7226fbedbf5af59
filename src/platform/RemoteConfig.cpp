/*
 * Loads a JSON object from disk and answers integer lookups from it. Fetch replaces the stored
 * values only once the whole text has parsed as an object, so a failed reload leaves both the
 * values and the fetched flag as they were. GetInt may be called before any Fetch, because the
 * values start as an empty object and the lookup then finds nothing.
 */
#include "platform/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/DebugCustom.h"
#include "platform/DecimalText.h"
#include "platform/JsonHelpers.h"

bool RemoteConfig::Fetch() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    std::ifstream in(path_);
    if (!in) {
        DebugCustom::LogError("Remote config unreadable: " + path_.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> parsed = JsonParse(text.str(), &error);
    if (!parsed || !parsed->is_object()) {
        DebugCustom::LogError("Remote config malformed: " + path_.string() +
                              (error.empty() ? "" : ": " + error));
        return false;
    }
    values_ = std::move(*parsed);
    fetched_ = true;
    return true;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue, int min, int max) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // The number's own decimal text, so that a value beyond int is refused instead of wrapped.
    const std::string text = found->dump();
    int value = 0;
    std::string problem;
    // The type test comes first: 5.0 or a quoted "5" never reaches the parser, so problem stays
    // empty and the next line supplies the message.
    if (found->is_number_integer() && DecimalText::Parse(text, min, max, value, problem)) return value;
    if (problem.empty()) problem = text + " is not a whole number";
    DebugCustom::LogError(
        fmt::format("Remote config {}: {}: {}; keeping {}", path_.string(), key, problem, defaultValue));
    return defaultValue;
}
