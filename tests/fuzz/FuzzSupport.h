#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/AssetPaths.h"
#include "platform/DebugCustom.h"
#include "platform/Localization.h"

// What every fuzz target shares: quiet logs, the shipped assets and a way to stop on a broken rule.
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A refusal is the expected answer to most inputs; printing each one would drown libFuzzer's output.
inline void SilenceLog() {
    DebugCustom::SetSink([](DebugCustom::Level, std::string_view) {});
}

// A rule of the code under test that did not hold: libFuzzer keeps the input that broke it.
inline void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
    std::abort();
}

inline std::string ShippedAssetDir() {
    std::string dir;
    std::string error;
    Require(AssetPaths::Resolve("", dir, error), "the shipped assets are found");
    return dir;
}

// The English texts, which the catalogues' text keys are checked against.
inline const Localization& ShippedTexts() {
    static Localization texts;
    static const bool loaded = [] {
        std::string error;
        return texts.LoadFile(ShippedAssetDir() + "/" + Localization::DEFAULT_FILE, error);
    }();
    Require(loaded, "the shipped texts load");
    return texts;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Require(static_cast<bool>(in), "a shipped asset file is readable");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace fuzz
