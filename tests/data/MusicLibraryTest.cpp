/*
 * Checks loading of the music folder against real files on disk. One test loads the shipped assets
 * and asks for clips by name; the other builds a temporary folder that must fail to load, first
 * with no music folder and then with one bad track. A load reports failure through its return
 * value and an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "data/MusicLibrary.h"
#include "platform/AudioClip.h"

namespace fs = std::filesystem;

namespace {

TEST(MusicLibraryTest, ShippedTracksAreStreamedClipsOfAMinuteOrMore) {
    MusicLibrary library;
    std::string error;
    ASSERT_TRUE(MusicLibrary::Load(MORVANE_SOURCE_ASSETS, library, error)) << error;
    for (const char* name : {"home", "battle_1", "battle_2", "battle_3"}) {
        const auto clip = library.Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_NE(clip->score(), nullptr) << name;
        EXPECT_GE(clip->length(), 60.0f) << name << " repeats too soon";
    }
    EXPECT_EQ(library.Clip("missing"), nullptr);
    // A search limited to position 0 that returns 0 is a starts-with test, so the rest of the
    // summary may change freely.
    EXPECT_EQ(library.Summary().rfind(
                  "music ok: " + std::to_string(library.Names().size()) + " tracks (battle_1 ", 0),
              0u)
        << library.Summary();
}

TEST(MusicLibraryTest, ABrokenTrackOrAMissingFolderStopsTheLoad) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("morvane_music_" + std::to_string(getpid()));
    fs::remove_all(root);
    MusicLibrary library;
    std::string error;
    EXPECT_FALSE(MusicLibrary::Load(root.string(), library, error));
    EXPECT_EQ(error.rfind("music/: cannot read the folder ", 0), 0u) << error;

    fs::create_directories(root / "music");
    fs::copy(fs::path(MORVANE_SOURCE_ASSETS) / "music" / "home.json", root / "music" / "home.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. home.json is a good track, yet it must not survive the failure of its neighbour.
    std::ofstream(root / "music" / "zz.json") << R"({"tempo": 120, "instruments": [] })";
    error.clear();
    EXPECT_FALSE(MusicLibrary::Load(root.string(), library, error));
    EXPECT_EQ(error, "music/zz.json: /instruments: expected an object, got an array");
    EXPECT_TRUE(library.Names().empty()) << "a failed load leaves the library untouched";
    fs::remove_all(root);
}

}  // namespace
