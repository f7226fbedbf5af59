#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

// The local sink of the analytics and attribution services: one JSON object per line, appended and
// flushed at once so a crash loses nothing already logged.
class AnalyticsEventFile {
public:
    explicit AnalyticsEventFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Creates the folder as a data directory when missing and checks the file can be appended to; false
    // with error set otherwise. The file is private (0600) and never reached through a symbolic link.
    bool CheckWritable(std::string& error) const;
    // False (and logged) when the line cannot be written.
    bool Append(const nlohmann::json& line) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
