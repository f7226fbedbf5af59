/*
 * Feeds hand-made run results to the balance model and compares its aggregates with figures worked
 * out by hand. The model takes two lists, one of runs that compare characters and one of runs that
 * compare start weapons, and turns them into rows per character, weapon and boss, plus a list of
 * failures. The fixture's runs are small enough to follow each average back to its inputs, so a
 * changed run means recomputing the expected values in several tests. The last test checks the
 * quartile arithmetic on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BalanceModel.h"

namespace {

// The kill total is summed from the daily figures, so the two cannot disagree. The result is
// "died" unless the caller overwrites it.
RunResult Played(const char* character, uint64_t seed, const char* weapon, std::vector<int> dayKills,
              int daysSurvived, std::vector<RunResult::BossMet> bosses = {}) {
    RunResult run;
    run.character = character;
    run.seed = seed;
    run.startWeapon = weapon;
    run.result = "died";
    run.dayKills = std::move(dayKills);
    run.daysSurvived = daysSurvived;
    for (int k : run.dayKills) run.kills += k;
    run.bosses = std::move(bosses);
    return run;
}

// A failed run carries a reason and no days or kills, so counting it as played would drag the
// averages down.
RunResult Failed(const char* character, uint64_t seed, const char* weapon, const char* why) {
    RunResult run;
    run.character = character;
    run.seed = seed;
    run.startWeapon = weapon;
    run.failure = why;
    return run;
}

// Three runs of Char_1 that end on days 2, 3 and 4 (one more day started than completed), one run of
// Char_2 given up alive at the cap, and one failed worker.
class BalanceModelTest : public ::testing::Test {
protected:
    std::vector<RunResult> characterRuns = {
        Played("Char_1", 1, "Wooden_Sword", {10, 20}, 1),
        Played("Char_1", 2, "Wooden_Sword", {10, 30, 5}, 2, {{"Boss_King", 2, true}}),
        Played("Char_1", 3, "Wooden_Sword", {10, 40, 50, 1}, 3,
            {{"Boss_King", 2, false}, {"Boss_Rhino", 3, false}}),
        [] {
            // Played marks its run as died, so the result is replaced afterwards to make this a
            // run that reached the day limit.
            RunResult capped = Played("Char_2", 1, "Brass_Knuckles", {4, 6, 0}, 2, {{"Boss_Rhino", 2, true}});
            capped.result = "day-limit";
            return capped;
        }(),
        Failed("Char_2", 2, "Brass_Knuckles", "the worker was ended by signal 11"),
    };
    // The first two runs are shared with the character list, as a character's own start weapon is
    // also one of the weapons compared. Whatever is counted across both lists has to avoid taking
    // them twice.
    std::vector<RunResult> weaponRuns = {
        characterRuns[0],
        characterRuns[1],
        Played("Char_1", 1, "Pistol", {12, 0}, 1),
        Failed("Char_1", 2, "Pistol", "the worker did not end within 10 minutes"),
    };
};

TEST_F(BalanceModelTest, SurvivalIsTheShareOfRunsThatStartedEachDay) {
    const BalanceModel model(characterRuns, weaponRuns);
    ASSERT_EQ(model.lastDay(), 4);
    ASSERT_EQ(model.characters().size(), 2u);
    const BalanceModel::CharacterRow& first = model.characters()[0];
    EXPECT_EQ(first.character, "Char_1");
    EXPECT_EQ(first.startWeapon, "Wooden_Sword");
    // The three runs have 2, 3 and 4 daily entries, so all of them started days 1 and 2, two
    // started day 3 and one started day 4.
    const std::vector<double> expected = {1.0, 1.0, 2.0 / 3.0, 1.0 / 3.0};
    ASSERT_EQ(first.survival.size(), expected.size());
    for (size_t d = 0; d < expected.size(); ++d)
        EXPECT_DOUBLE_EQ(first.survival[d], expected[d]) << "day " << d + 1;
}

// The day a run ended on was cut short, so only completed days are averaged.
TEST_F(BalanceModelTest, KillsPerDayAverageTheRunsThatCompletedTheDay) {
    const BalanceModel model(characterRuns, weaponRuns);
    // Day 2 averages 30 and 40 from the two runs that completed it; the 20 of the run that ended
    // that day is left out. Nobody completed day 4, which gives 0 and not a division by zero.
    const std::vector<double> expected = {10.0, 35.0, 50.0, 0.0};
    const BalanceModel::CharacterRow& first = model.characters()[0];
    ASSERT_EQ(first.killsPerDay.size(), expected.size());
    for (size_t d = 0; d < expected.size(); ++d)
        EXPECT_DOUBLE_EQ(first.killsPerDay[d], expected[d]) << "day " << d + 1;
    EXPECT_EQ(first.completedBy, (std::vector<int>{3, 2, 1, 0}));
    // Unlike the daily averages, the mean total includes the kills of the unfinished last day.
    EXPECT_DOUBLE_EQ(first.meanKills, (30.0 + 45.0 + 101.0) / 3.0);
}

TEST_F(BalanceModelTest, FailedRunsCountApartAndCappedRunsAreNamed) {
    const BalanceModel model(characterRuns, weaponRuns);
    const BalanceModel::CharacterRow& second = model.characters()[1];
    // The failed worker is not part of the run count, while the capped run is, and its two
    // completed days set the median.
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(second.failed, 1);
    EXPECT_EQ(second.capped, 1);
    EXPECT_DOUBLE_EQ(second.days.median, 2.0);
    // Failures are gathered from both lists, those of the character runs first.
    ASSERT_EQ(model.failures().size(), 2u);
    EXPECT_EQ(model.failures()[0].character, "Char_2");
    EXPECT_EQ(model.failures()[0].seed, 2u);
    EXPECT_EQ(model.failures()[0].why, "the worker was ended by signal 11");
    EXPECT_EQ(model.failures()[1].why, "the worker did not end within 10 minutes");
}

TEST_F(BalanceModelTest, BossKillRateIsKilledOverMetPerBossByName) {
    const BalanceModel model(characterRuns, weaponRuns);
    ASSERT_EQ(model.bosses().size(), 2u);
    EXPECT_EQ(model.bosses()[0].boss, "Boss_King");
    // The Boss_King fight of seed 2 is in both lists but counts once: met by seeds 2 and 3, killed
    // by seed 2, so 1 / 2 = 0.5.
    EXPECT_EQ(model.bosses()[0].met, 2);
    EXPECT_EQ(model.bosses()[0].killed, 1);
    EXPECT_DOUBLE_EQ(model.bosses()[0].KillRate(), 0.5);
    EXPECT_EQ(model.bosses()[1].boss, "Boss_Rhino");
    EXPECT_EQ(model.bosses()[1].met, 2);
    EXPECT_EQ(model.bosses()[1].killed, 1);
}

TEST_F(BalanceModelTest, WeaponsCompareDaysAndKillsPerCompletedDay) {
    const BalanceModel model(characterRuns, weaponRuns);
    ASSERT_EQ(model.weapons().size(), 2u);
    const BalanceModel::WeaponRow& sword = model.weapons()[0];
    EXPECT_EQ(sword.weapon, "Wooden_Sword");
    EXPECT_EQ(sword.runs, 2);
    EXPECT_DOUBLE_EQ(sword.days.median, 1.5);
    // Completed days are pooled over the runs: 10 from the first, 10 and 30 from the second, 50 /
    // 3 in all. Averaging per run first would give (10 + 20) / 2 = 15 instead.
    EXPECT_DOUBLE_EQ(sword.killsPerDay, (10.0 + 10.0 + 30.0) / 3.0);
    const BalanceModel::WeaponRow& pistol = model.weapons()[1];
    EXPECT_EQ(pistol.weapon, "Pistol");
    EXPECT_EQ(pistol.runs, 1);
    EXPECT_EQ(pistol.failed, 1);
    EXPECT_DOUBLE_EQ(pistol.killsPerDay, 12.0);
}

TEST(BalanceModelSpreadTest, QuartilesInterpolateBetweenSortedValues) {
    struct Case {
        std::vector<double> values;
        BalanceModel::Spread expected;
    };
    // A quartile sits at its fraction of the last index. For four values q1 is at 0.25 * 3 = 0.75,
    // three quarters of the way from 1 to 2, hence 1.75. The input is unsorted on purpose, and an
    // empty list yields zeros.
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{7}, {7, 7, 7, 7, 7}},
        {{4, 1, 3, 2}, {1, 1.75, 2.5, 3.25, 4}},
        {{10, 0, 5, 20, 15}, {0, 5, 10, 15, 20}},
    };
    for (const Case& c : cases) {
        const BalanceModel::Spread s = BalanceModel::SpreadOf(c.values);
        EXPECT_DOUBLE_EQ(s.min, c.expected.min);
        EXPECT_DOUBLE_EQ(s.q1, c.expected.q1);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median);
        EXPECT_DOUBLE_EQ(s.q3, c.expected.q3);
        EXPECT_DOUBLE_EQ(s.max, c.expected.max);
    }
}

}  // namespace
