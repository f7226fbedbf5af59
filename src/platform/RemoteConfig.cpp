#include "platform/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/DebugCustom.h"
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

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_number_integer()) return defaultValue;
    return found->get<int>();
}
