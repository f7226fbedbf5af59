/*
 * Plays the same seeded bot game twice, with the display options all off and then all on, and
 * requires the same printed output. PlayWithOptions writes a new profile holding the options, runs
 * the application headless inside the test process and returns what it printed. A difference means
 * that an option meant for display has changed the course of the game.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <regex>
#include <string>

#include "app/Application.h"
#include "app/HeadlessHost.h"
#include "core/Constant.h"
#include "platform/SqlitePrefStore.h"
#include "profile/DataPlayer.h"

namespace {

namespace fs = std::filesystem;

// The bot plays two days on a profile that holds these display options and nothing else of note; the
// printed lines without the wall-clock figure come back.
std::string PlayWithOptions(const fs::path& dataDir, const DisplayOptions& options) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    {
        // The store is a local of this block, so it is gone before the application starts on the
        // same folder.
        std::string error;
        auto store = SqlitePrefStore::Open(StoreOptions{dataDir, "game", {}, {}}, error);
        EXPECT_TRUE(store) << error;
        if (!store) return {};
        DataPlayer profile;
        profile.dicLevelCharcter[EIdChar::Char_1] = 1;
        profile.displayOptions = options;
        store->SetString(Constant::PLAYER_DATA(), ToJson(profile).dump());
        store->Flush();
    }
    LaunchOptions launch;
    launch.headless = true;
    launch.autoplay = true;
    launch.days = 2;
    launch.seed = 11;
    launch.dataDir = dataDir.string();
    testing::internal::CaptureStdout();
    Application app(launch);
    const int started = app.Start();
    // When Start fails, its code becomes the result and the host is not run.
    const int result = started == 0 ? HeadlessHost(app).Run() : started;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << out;
    // Wall time differs between equal runs, so a part such as " wall_seconds=1.83" is cut out;
    // other differences still count.
    return std::regex_replace(out, std::regex(" wall_seconds=[0-9.]+"), "");
}

TEST(DisplayOptionsDeterminismTest, EveryOptionOnPlaysTheSameRunAsEveryOptionOff) {
    const fs::path root = fs::temp_directory_path() / ("morvane-display-" + std::to_string(::getpid()));
    const DisplayOptions allOff{.damageNumbers = false,
                                .screenShake = false,
                                .reducedFlashes = false,
                                .colourBlindRarity = false,
                                .largeText = false,
                                .weatherEffects = false};
    const DisplayOptions allOn{.damageNumbers = true,
                               .screenShake = true,
                               .reducedFlashes = true,
                               .colourBlindRarity = true,
                               .largeText = true,
                               .weatherEffects = true};
    // Each run gets its own folder, so the second cannot pick up progress saved by the first.
    const std::string off = PlayWithOptions(root / "off", allOff);
    const std::string on = PlayWithOptions(root / "on", allOn);
    fs::remove_all(root);
    // Two empty outputs would also be equal, so a summary must be present for the comparison to
    // mean anything.
    EXPECT_NE(off.find("run-summary"), std::string::npos) << off;
    EXPECT_EQ(off, on);
}

}  // namespace
