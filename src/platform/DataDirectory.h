#pragma once

#include <filesystem>
#include <string>

// Where the stores and the key file live: an explicit directory (the --data-dir option) wins, then
// $XDG_DATA_HOME/morvane, then ~/.local/share/morvane.
class DataDirectory {
public:
    static constexpr const char* APP_FOLDER = "morvane";

    // Returns an empty path and sets error when no home directory can be found.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDirectory, std::string& error);
    // Creates the directory (and missing parents) when absent; a directory created here is private to the
    // user (0700). An existing directory that its group or others may write to is refused, untouched.
    static bool Ensure(const std::filesystem::path& requested, std::string& error);
};
