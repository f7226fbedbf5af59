#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

// Remote configuration served from a local JSON object file. Until a fetch succeeds, and for keys the
// file lacks, every read gives the caller's default; so does a value that is not a JSON integer within
// the caller's range (a text of digits is not a number here), and that refusal is logged.
class RemoteConfig {
public:
    explicit RemoteConfig(std::filesystem::path path) : path_(std::move(path)) {}

    // A missing file is normal (defaults apply) and returns false quietly; an unreadable or malformed
    // one is logged and keeps the values fetched before.
    bool Fetch();
    int GetInt(const std::string& key, int defaultValue, int min, int max) const;
    bool fetched() const { return fetched_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool fetched_ = false;
};
