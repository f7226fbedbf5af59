#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/Application.h"
#include "app/AutoplayBot.h"
#include "app/HeadlessHost.h"
#include "core/Constant.h"
#include "platform/SqlitePrefStore.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Plays two days with the bot in a fresh data directory and returns what it printed, without the
// wall-clock figure (the only thing allowed to differ between two runs).
std::string PlayTwoDays(const fs::path& dataDir, uint64_t seed) {
    fs::remove_all(dataDir);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.days = 2;
    options.seed = seed;
    options.dataDir = dataDir.string();
    testing::internal::CaptureStdout();
    Application app(options);
    int started = app.Start();
    int result = started == 0 ? HeadlessHost(app).Run() : started;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << out;
    return std::regex_replace(out, std::regex(" wall_seconds=[0-9.]+"), "");
}

TEST(AutoplayDeterminismTest, SameSeedPlaysTheSameRunLineForLine) {
    fs::path root = fs::temp_directory_path() / ("morvane-autoplay-" + std::to_string(::getpid()));
    std::string first = PlayTwoDays(root / "a", 42);
    std::string second = PlayTwoDays(root / "b", 42);
    EXPECT_EQ(first, second);

    // The run's kills reach the profile on disk, as a played run's do; no boss comes in two days.
    std::smatch kills;
    ASSERT_TRUE(std::regex_search(first, kills, std::regex(" kills=([0-9]+) bosses_killed=0 hero_pieces")));
    std::string error;
    auto store = SqlitePrefStore::Open(StoreOptions{root / "a", "game", {}, {}}, error);
    ASSERT_TRUE(store) << error;
    nlohmann::json profile = nlohmann::json::parse(store->GetString(Constant::PLAYER_DATA(), "{}"));
    EXPECT_EQ(profile.value("totalEnemyKill", -1), std::stoi(kills[1]));
    store.reset();
    fs::remove_all(root);
    EXPECT_NE(first.find("day 2 start coins="), std::string::npos) << first;
    // A new profile's first run is the tutorial, which ends itself once the second day is under way.
    EXPECT_NE(first.find("run-summary character=Char_1 seed=42 result=tutorial days_survived=1 "), std::string::npos)
        << first;
}

}  // namespace

namespace {

// Two short runs back to back through the screens, each printing its own summary: the tutorial, which
// ends itself, then a run given up from the pause screen, started from the home screen the first one
// returned to.
TEST(AutoplayRunsTest, PlaysEveryAskedRunThroughTheScreens) {
    fs::path dir = fs::temp_directory_path() / ("morvane-runs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.days = 1;
    options.runs = 2;
    options.seed = 7;
    options.dataDir = dir.string();
    testing::internal::CaptureStdout();
    Application app(options);
    ASSERT_EQ(app.Start(), 0);
    int result = HeadlessHost(app).Run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << out;
    // A free spin of the wheel on the way may win another character, which the next run plays.
    std::regex summary("run-summary character=Char_[0-9]+ seed=7 result=([a-z-]+) days_survived=1 ");
    std::vector<std::string> results;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), summary); it != std::sregex_iterator(); ++it)
        results.push_back((*it)[1]);
    EXPECT_EQ(results, (std::vector<std::string>{"tutorial", "day-limit"})) << out;
    EXPECT_EQ(app.bot()->runsEnded(), 2);
    fs::remove_all(dir);
}

}  // namespace
