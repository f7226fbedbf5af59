/*
 * Keeps two separate tables, one of readable and settable values and one of calls, both looked up
 * by exact name. Values are not stored: each read runs the getter, so answers reflect the moment
 * of asking. StateJson runs every getter and turns the texts into typed JSON.
 */
#include "app/NamedValues.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

void NamedValues::AddValue(const std::string& name, Getter get, Setter set) {
    // Registering a name again replaces the earlier entry.
    values_[name] = Entry{std::move(get), std::move(set)};
}

void NamedValues::AddCall(const std::string& name, Call call) { calls_[name] = std::move(call); }

void NamedValues::Clear() {
    values_.clear();
    calls_.clear();
}

bool NamedValues::Get(const std::string& name, std::string& out) const {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    out = it->second.get();
    return true;
}

std::string NamedValues::Set(const std::string& name, std::string_view value) {
    auto it = values_.find(name);
    if (it == values_.end()) return "unknown value " + name;
    // An empty std::function, the default setter, marks a value as read-only.
    if (!it->second.set) return name + " is read-only";
    return it->second.set(value);
}

std::string NamedValues::Invoke(const std::string& name, std::span<const std::string> args) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return "error: unknown call " + name;
    return it->second(args);
}

namespace {
nlohmann::json AsJson(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    // Without this check an empty text would read as 0, because strtoll stops right at the
    // terminator.
    if (!text.empty()) {
        char* end = nullptr;
        long long integer = std::strtoll(text.c_str(), &end, 10);
        // A number counts only if it uses up the whole text: "42" becomes an integer, "1.5" stops
        // at the point and is retried as a double, "3 coins" stays text.
        if (*end == '\0') return integer;
        double number = std::strtod(text.c_str(), &end);
        if (*end == '\0') return number;
        if (text.front() == '[' || text.front() == '{') {
            // With exceptions off, malformed JSON comes back as discarded and falls through to
            // plain text.
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return text;
}
}  // namespace

std::string NamedValues::StateJson() const {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [name, entry] : values_) state[name] = AsJson(entry.get());
    return state.dump();
}

std::vector<std::string> NamedValues::ValueNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : values_) names.push_back(name);
    return names;
}
