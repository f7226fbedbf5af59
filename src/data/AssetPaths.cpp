/*
 * Takes the first folder that contains a data/ directory. An explicit path is the sole candidate
 * when given, so a mistyped one is reported instead of being silently replaced by a fallback.
 */
#include "data/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
bool IsAssetDir(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return std::filesystem::is_directory(p / "data", ec);
}
}  // namespace

bool AssetPaths::Resolve(const std::string& explicitDir, std::string& out, std::string& error) {
    namespace fs = std::filesystem;
    if (!explicitDir.empty()) {
        if (!IsAssetDir(explicitDir)) {
            error = "--assets: " + explicitDir + " is not an asset folder (it has no data/ folder)";
            return false;
        }
        out = explicitDir;
        return true;
    }
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("MORVANE_ASSETS"); env != nullptr && env[0] != '\0') candidates.emplace_back(env);
    std::error_code ec;
    // The link names the running binary: for /opt/game/bin/app the two candidates are
    // /opt/game/bin/assets and /opt/game/assets. If it cannot be read, both are skipped and the
    // search goes on.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "assets");
    }
    candidates.emplace_back(MORVANE_SOURCE_ASSETS);
    for (const fs::path& c : candidates) {
        if (IsAssetDir(c)) {
            out = c.string();
            return true;
        }
    }
    error = "assets: no asset folder found (looked in $MORVANE_ASSETS, next to the executable and in " +
            std::string(MORVANE_SOURCE_ASSETS) + "); pass --assets DIR";
    return false;
}
