#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/AssetPaths.h"
#include "platform/Localization.h"

// The shipped language file, loaded before the world is built, as the app loads it before its screens:
// a fixture that reads screen texts derives from this first.
struct ShippedTexts {
    ShippedTexts() {
        std::string assetDir;
        std::string error;
        EXPECT_TRUE(AssetPaths::Resolve("", assetDir, error)) << error;
        EXPECT_TRUE(texts.LoadFile(assetDir + "/" + Localization::DEFAULT_FILE, error)) << error;
    }

    Localization texts;
};
