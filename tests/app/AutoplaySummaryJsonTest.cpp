#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunResult.h"

namespace {

namespace fs = std::filesystem;

// Through the real program on a new profile, which plays the tutorial first: the list leaves it out.
// Char_3 is locked there and the home screen offers no PLAY for it, so the bot once sat on the home
// screen until it gave up as stuck; with seed 4 the free lucky-wheel spin after the tutorial unlocks and
// selects Char_19, whose run was once played in Char_7's place.
TEST(AutoplaySummaryJsonTest, TheAskedCharacterIsPlayedAndEachRunIsWrittenWithoutTheTutorial) {
    const struct {
        const char* character;
        int seed;
        const char* weapon;
    } cases[] = {{"Char_3", 3, "Fire_Wand"}, {"Char_7", 4, "Short_Bow"}};
    for (const auto& c : cases) {
        const fs::path root = fs::temp_directory_path() /
                              ("morvane-summary-json-" + std::to_string(::getpid()) + "-" + c.character);
        fs::remove_all(root);
        fs::create_directories(root);
        const std::string command = std::string(MORVANE_BINARY) + " --headless --autoplay --runs 2 --days 1 --seed " +
                                    std::to_string(c.seed) + " --character " + c.character + " --data-dir " +
                                    (root / "data").string() + " --summary-json " + (root / "run.json").string() +
                                    " > " + (root / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream outFile(root / "out.txt");
        const std::string out((std::istreambuf_iterator<char>(outFile)), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.character << "\n" << out;
        std::ifstream in(root / "run.json");
        const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(list.is_array() && list.size() == 1u) << c.character << "\n" << out;
        RunResult run;
        std::string problem;
        ASSERT_TRUE(FromJson(list.front(), run, problem)) << problem;
        EXPECT_EQ(run.character, c.character);
        EXPECT_EQ(run.startWeapon, c.weapon);
        EXPECT_EQ(run.seed, static_cast<uint64_t>(c.seed));
        EXPECT_EQ(run.result, "day-limit");
        EXPECT_EQ(run.daysSurvived, 1);
        ASSERT_EQ(run.DaysStarted(), 2);
        EXPECT_EQ(run.dayKills[0] + run.dayKills[1], run.kills);
        fs::remove_all(root);
    }
}

}  // namespace
