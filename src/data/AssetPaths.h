#pragma once

#include <string>

// Finds the asset folder: an explicit path, else $MORVANE_ASSETS, else an assets/ folder next to the
// executable or one level up, else the source tree's assets/ (for builds run in place).
class AssetPaths {
public:
    static bool Resolve(const std::string& explicitDir, std::string& out, std::string& error);
    // The folder of the authored catalogues inside an asset folder.
    static std::string DataDir(const std::string& assetDir) { return assetDir + "/data"; }
};
