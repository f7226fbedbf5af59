#include "platform/Localization.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/JsonHelpers.h"

Localization* Localization::instance_ = nullptr;

namespace {
// The parser's message starts with "[json.exception.parse_error.101] "; the location after it is
// what the person needs.
std::string ParseProblem(const std::string& what) {
    const size_t at = what.find("parse error");
    return at == std::string::npos ? what : what.substr(at);
}
}  // namespace

Localization::Localization() : previous_(instance_) {
    instance_ = this;
}

Localization::~Localization() {
    if (instance_ == this) instance_ = previous_;
}

bool Localization::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string(), error);
}

bool Localization::LoadText(std::string_view text, const std::string& sourceName, std::string& error) {
    std::string parseError;
    std::optional<nlohmann::json> document = JsonParse(text, &parseError);
    if (!document) {
        error = sourceName + ": " + ParseProblem(parseError);
        return false;
    }
    if (!document->is_object()) {
        error = sourceName + ": expected an object of key to text";
        return false;
    }
    std::unordered_map<std::string, std::string> texts;
    texts.reserve(document->size());
    for (const auto& [key, value] : document->items()) {
        if (!value.is_string()) {
            error = sourceName + ": " + key + ": expected a text, found " + value.type_name();
            return false;
        }
        texts.emplace(key, value.get<std::string>());
    }
    texts_ = std::move(texts);
    return true;
}

std::string Localization::Get(std::string_view key) const {
    auto found = texts_.find(std::string(key));
    return found == texts_.end() || found->second.empty() ? std::string(key) : found->second;
}

bool Localization::Has(std::string_view key) const {
    return texts_.contains(std::string(key));
}
