/*
 * Tests the balance report from both ends: reading what one worker process left behind, and
 * running the real program to see which files it writes. For the first, the fixture puts a result
 * file and a log into a folder of its own and passes ReadResult the planned run, the way the
 * worker ended and that folder. The returned run is either the worker's own result or a failed one
 * with a reason. The program test starts a shell command and inspects its exit status, its output
 * and its folders.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"

namespace {

namespace fs = std::filesystem;

class BalanceReportResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("morvane-result-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // This is the run the worker was asked to play. It supplies the identity of a failed
        // result and is what a written result is checked against.
        expected.character = "Char_4";
        expected.seed = 7;
        expected.startWeapon = "Throwing_Knife";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before Read
    // is called. An existing file is replaced.
    void WriteFile(const char* name, const std::string& text) { std::ofstream(folder / name) << text; }
    // By default the worker ended normally with code 0, which leaves the files to decide the
    // outcome.
    RunResult Read(WorkerPool::Outcome::End end = WorkerPool::Outcome::End::Exited, int code = 0) {
        WorkerPool::Outcome outcome;
        outcome.end = end;
        outcome.code = code;
        return BalanceReport::ReadResult(expected, outcome, folder);
    }

    fs::path folder;
    RunResult expected;
};

TEST_F(BalanceReportResultTest, AWorkersListOfOneRunIsItsResult) {
    RunResult played = expected;
    played.result = "died";
    played.daysSurvived = 3;
    played.kills = 12;
    // Three completed days and the one the run died on make four entries, which add up to the 12
    // kills.
    played.dayKills = {2, 4, 5, 1};
    played.bosses = {{"Boss_Ninja", 3, true}};
    WriteFile("run.json", "[" + ToJson(played).dump() + "]");
    const RunResult run = Read();
    EXPECT_FALSE(run.Failed()) << run.failure;
    EXPECT_EQ(run.daysSurvived, 3);
    EXPECT_EQ(run.dayKills, (std::vector<int>{2, 4, 5, 1}));
    ASSERT_EQ(run.bosses.size(), 1u);
    EXPECT_EQ(run.bosses[0].boss, "Boss_Ninja");
    EXPECT_TRUE(run.bosses[0].killed);
}

// Whatever a worker leaves behind, the report gets a failed run that keeps its character and seed.
TEST_F(BalanceReportResultTest, ACrashAHangOrGarbageIsAFailedRunThatSaysWhy) {
    using End = WorkerPool::Outcome::End;
    // A null result means that no run.json exists. The code holds the exit code or the signal
    // number, depending on how the worker ended. In the first row the reason quotes the last log
    // line that is not blank, skipping the empty line after it. The later rows go from broken JSON
    // through wrong shapes to a missing and a mistyped member.
    const struct {
        const char* result;
        const char* log;
        End end;
        int code;
        const char* why;
    } cases[] = {
        {nullptr, "day 1 start\nautoplay: stuck for 60 s\n\n", End::Exited, 1,
         "the worker exited with code 1: autoplay: stuck for 60 s"},
        {nullptr, "", End::Signalled, 11, "the worker was ended by signal 11 (Segmentation fault)"},
        {nullptr, "", End::TimedOut, 0, "the worker did not end within 10 minutes"},
        {nullptr, "", End::Exited, 0, "the worker wrote no result"},
        {"[{\"character\": \"Char_4\", ", "", End::Exited, 0, "unusable: not a list of one run"},
        {"{}", "", End::Exited, 0, "unusable: not a list of one run"},
        {"[]", "", End::Exited, 0, "unusable: not a list of one run"},
        {"[{\"character\": \"Char_4\"}]", "", End::Exited, 0, "unusable: missing member \"seed\""},
        {"[{\"character\": \"Char_4\", \"seed\": \"7\"}]", "", End::Exited, 0,
         "unusable: member \"seed\" has the wrong type"},
    };
    for (const auto& c : cases) {
        // A result left by the previous case would otherwise be read in a case that expects none.
        fs::remove(folder / "run.json");
        if (c.result != nullptr) WriteFile("run.json", c.result);
        WriteFile("worker.log", c.log);
        const RunResult run = Read(c.end, c.code);
        EXPECT_TRUE(run.Failed()) << c.why;
        EXPECT_NE(run.failure.find(c.why), std::string::npos) << run.failure;
        // These come from the planned run, as the files in these cases hold no complete result to
        // take them from.
        EXPECT_EQ(run.character, "Char_4");
        EXPECT_EQ(run.seed, 7u);
        EXPECT_EQ(run.startWeapon, "Throwing_Knife");
    }
}

TEST_F(BalanceReportResultTest, AResultOfAnotherRunIsRefused) {
    // The result is well formed and differs in its seed alone, so it is refused for its identity
    // and not its format. Accepting it would credit one run's figures to another.
    RunResult other = expected;
    other.seed = 8;
    WriteFile("run.json", "[" + ToJson(other).dump() + "]");
    EXPECT_NE(Read().failure.find("it tells of Char_4 seed 8"), std::string::npos);
}

TEST(BalanceReportTest, SeedsAreDescribedAsRanges) {
    // Neighbouring seeds join into a range and a lone seed stands by itself: 1, 2, 5, 9, 10 has
    // gaps after 2 and 5, which gives three parts.
    EXPECT_EQ(BalanceReport::DescribeSeeds({1, 2, 3, 4}), "1-4");
    EXPECT_EQ(BalanceReport::DescribeSeeds({1, 2, 5, 9, 10}), "1-2, 5, 9-10");
    EXPECT_EQ(BalanceReport::DescribeSeeds({3}), "3");
}

// Through the real program: one character with its own start weapon, the weapon character with it too,
// each a worker of its own. A file already in the folder is left alone and the scratch folder goes.
TEST(BalanceReportProgramTest, OneCommandWritesThePageAndTheCsvFilesAndNothingElse) {
    const fs::path root = fs::temp_directory_path() / ("morvane-report-test-" + std::to_string(::getpid()));
    const fs::path dir = root / "report";
    const fs::path scratch = root / "tmp";
    fs::create_directories(dir);
    fs::create_directories(scratch);
    std::ofstream(dir / "notes.txt") << "mine";
    // An older page must be overwritten, which the check for the doctype at the start of the page
    // shows later.
    std::ofstream(dir / "report.html") << "old";
    // TMPDIR moves the program's temporary files into a folder the test owns, so it can tell
    // whether any remain. The output goes to the root folder, since a file in the report folder
    // would upset the list of files compared below.
    const std::string command = "TMPDIR=" + scratch.string() + " " + MORVANE_BINARY + " --balance-report " +
                                dir.string() + " --seeds 5 --characters Char_2 --days 1 --jobs 2 > " +
                                (root / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(root / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(outFile)), {});
    // The status from system is a wait status, so it has to be a normal exit before its exit code
    // means anything.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("2 runs (0 failed)"), std::string::npos) << out;
    std::ifstream runsFile(dir / "runs.csv");
    const std::string runs((std::istreambuf_iterator<char>(runsFile)), {});
    // The leading newline ties the match to the start of a row. Both rows have the same seed and
    // weapon but differ in their first two columns, as the weapon comparison is played by Char_1.
    EXPECT_NE(runs.find("\ncharacter,Char_2,5,Brass_Knuckles,day-limit,1,2,"), std::string::npos) << runs;
    EXPECT_NE(runs.find("\nweapon,Char_1,5,Brass_Knuckles,day-limit,1,2,"), std::string::npos) << runs;
    std::ifstream pageFile(dir / "report.html");
    const std::string page((std::istreambuf_iterator<char>(pageFile)), {});
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"bosses.csv", "characters.csv", "kills_per_day.csv", "notes.txt",
                                        "report.html", "runs.csv", "survival.csv", "weapons.csv"}));
    EXPECT_TRUE(fs::is_empty(scratch));
    fs::remove_all(root);
}

}  // namespace
