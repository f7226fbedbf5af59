/*
 * Plays out a few kills in a test world and matches the whole summary line against a pattern, so a
 * field added, dropped or moved fails it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/RunSummary.h"
#include "support/TestWorld.h"

namespace {

// The bosses killed follow the kills, and every other field keeps its place.
TEST(AutoplayRunSummaryTest, CountsBossesKilledRightAfterTheKills) {
    TestWorld world;
    world.StartRun();
    for (int i = 0; i < 3; ++i) world.stats().AddKill();
    world.stats().AddBossKill();
    // The wall time of 2.0004 must come out as 2.000, which pins the three decimals.
    const std::string line = RunSummary::Line(AutoplayBot::Outcome::Died, 42, 2.0004);
    EXPECT_TRUE(std::regex_match(
        line, std::regex("run-summary character=Char_1 seed=42 result=died days_survived=[0-9]+ kills=3 "
                         "bosses_killed=1 hero_pieces=[0-9]+ coins=[0-9]+ level=[0-9]+ frames=[0-9]+ "
                         "sim_seconds=[0-9.]+ wall_seconds=2\\.000")))
        << line;
}

}  // namespace
