/*
 * Loads the catalogues on the first call, and later calls return the same object.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/AssetPaths.h"
#include "data/GameData.h"

// The repository's authored catalogues, loaded once per test program.
inline const GameData& ShippedGameData() {
    static const GameData data = [] {
        GameData loaded;
        std::string assetDir;
        std::string error;
        // A failed load is reported in the test that calls first, not in later ones.
        EXPECT_TRUE(AssetPaths::Resolve("", assetDir, error)) << error;
        EXPECT_TRUE(GameData::Load(AssetPaths::DataDir(assetDir), loaded, error)) << error;
        return loaded;
    }();
    return data;
}
