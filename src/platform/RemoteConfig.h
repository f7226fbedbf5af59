#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

// Remote configuration served from a local JSON object file. Until a fetch succeeds, and for keys the
// file lacks or holds with another type, every read gives the caller's default.
class RemoteConfig {
public:
    explicit RemoteConfig(std::filesystem::path path) : path_(std::move(path)) {}

    // A missing file is normal (defaults apply) and returns false quietly; an unreadable or malformed
    // one is logged and keeps the values fetched before.
    bool Fetch();
    int GetInt(const std::string& key, int defaultValue) const;
    bool fetched() const { return fetched_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool fetched_ = false;
};
