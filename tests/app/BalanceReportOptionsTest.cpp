/*
 * Checks how the text of the balance report's options becomes seeds, characters and a job count,
 * and how bad text is refused. The first tests call the list parsers directly, which return false
 * and fill in a problem text on failure. The later ones go through the whole command line, where
 * that problem is prefixed with the option's name, printed to stderr and paired with an exit code.
 * Most cases are table rows, so a new rule usually needs just another row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/BalanceReportOptions.h"
#include "app/CommandLine.h"

namespace {

TEST(BalanceReportOptionsTest, SeedsAreRangesAndSingleSeedsInTheirOrder) {
    // Seeds keep the order they were given in and are not sorted. The last row ends at the largest
    // uint64_t, where a loop that counts until it passes the end would wrap to 0 and never stop.
    const struct {
        const char* text;
        std::vector<uint64_t> seeds;
    } good[] = {
        {"1-3", {1, 2, 3}},
        {"7", {7}},
        {"3,1,9", {3, 1, 9}},
        {"1-2,5,8-9", {1, 2, 5, 8, 9}},
        {"4-4", {4}},
        {"18446744073709551614-18446744073709551615", {18446744073709551614u, 18446744073709551615u}},
    };
    for (const auto& [text, seeds] : good) {
        std::vector<uint64_t> out;
        std::string problem;
        EXPECT_TRUE(BalanceReportOptions::ParseSeeds(text, out, problem)) << text << ": " << problem;
        EXPECT_EQ(out, seeds) << text;
    }
}

TEST(BalanceReportOptionsTest, BadSeedsNameTheWrongPart) {
    // The expected text is a fragment of the message. A part is split at its first dash, so
    // "1-2-3" blames "2-3", while "1-" and "-3" leave an empty half and blame that. Duplicates are
    // found after ranges are expanded, which is why "1-3,2" is refused.
    const struct {
        const char* text;
        const char* problem;
    } bad[] = {
        {"", "\"\""},
        {"1-", "\"\""},
        {"-3", "\"\""},
        {"5-2", "\"5-2\": the range runs backwards"},
        {"1,,2", "\"\""},
        {"1-3,2", "seed 2 is given twice"},
        {"x", "\"x\""},
        {"1-2-3", "\"2-3\""},
        {"1-100000", "\"1-100000\": more than 10000 seeds"},
        {" 1", "\" 1\""},
    };
    for (const auto& [text, problem] : bad) {
        std::vector<uint64_t> out;
        std::string why;
        EXPECT_FALSE(BalanceReportOptions::ParseSeeds(text, out, why)) << text;
        EXPECT_NE(why.find(problem), std::string::npos) << text << ": " << why;
    }
}

TEST(BalanceReportOptionsTest, CharactersAreAllOrAListOfKnownNames) {
    // The list starts filled to show that "all" clears it: an empty list stands for all
    // characters, so a leftover name would narrow the report.
    std::vector<std::string> out{"left over"};
    std::string problem;
    EXPECT_TRUE(BalanceReportOptions::ParseCharacters("all", out, problem));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(BalanceReportOptions::ParseCharacters("Char_23,Char_1", out, problem));
    EXPECT_EQ(out, (std::vector<std::string>{"Char_23", "Char_1"}));
    // Names are matched with their case, and a trailing comma counts as one more, empty name.
    for (const auto& [text, expected] :
         {std::pair{"Char_24", "unknown character \"Char_24\""},
          std::pair{"char_1", "unknown character \"char_1\""}, std::pair{"Char_1,", "unknown character \"\""},
          std::pair{"Char_2,Char_2", "character Char_2 is given twice"}}) {
        EXPECT_FALSE(BalanceReportOptions::ParseCharacters(text, out, problem)) << text;
        EXPECT_NE(problem.find(expected), std::string::npos) << text << ": " << problem;
    }
}

bool Parse(std::vector<const char*> args, LaunchOptions& out, int& exitCode) {
    // The parser expects the program's name in front, as main receives it, so the tests can list
    // the options alone.
    args.insert(args.begin(), "morvane");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, exitCode);
}

TEST(BalanceReportOptionsTest, TheCommandLineReadsTheReportOptions) {
    LaunchOptions o;
    int code = -1;
    ASSERT_TRUE(Parse({"--balance-report", "out", "--seeds", "1-3,9", "--characters", "Char_2,Char_5",
                       "--jobs", "3", "--days", "12"},
                      o, code));
    EXPECT_EQ(o.balanceReport.dir, "out");
    EXPECT_EQ(o.balanceReport.seeds, (std::vector<uint64_t>{1, 2, 3, 9}));
    EXPECT_EQ(o.balanceReport.characters, (std::vector<std::string>{"Char_2", "Char_5"}));
    EXPECT_EQ(o.balanceReport.jobs, 3);
    EXPECT_EQ(o.days, 12);
    // Options that were not given stay recognisable: empty lists and a job count of 0. An explicit
    // "--jobs 0" is refused, so 0 can only mean that the option is absent.
    LaunchOptions defaults;
    ASSERT_TRUE(Parse({"--balance-report", "out"}, defaults, code));
    EXPECT_TRUE(defaults.balanceReport.seeds.empty());
    EXPECT_TRUE(defaults.balanceReport.characters.empty());
    EXPECT_EQ(defaults.balanceReport.jobs, 0);
}

// The refusal names the option and the value, and the program exits with the bad-option code.
TEST(BalanceReportOptionsTest, BadReportOptionsAreRefusedNamingOptionAndValue) {
    // The rows cover bad values, options that need --balance-report, options that cannot be
    // combined with it, and paths that cannot be used. The path rows show that an unusable target
    // is refused while parsing, before a long set of runs is started.
    const struct {
        std::vector<const char*> args;
        const char* expected;
    } bad[] = {
        {{"--balance-report", "out", "--seeds", "9-2"}, "--seeds: \"9-2\": the range runs backwards"},
        {{"--balance-report", "out", "--seeds", "abc"}, "--seeds: \"abc\""},
        {{"--balance-report", "out", "--characters", "Char_0"}, "--characters: unknown character \"Char_0\""},
        {{"--balance-report", "out", "--jobs", "0"}, "--jobs: "},
        {{"--balance-report", "out", "--jobs", "many"}, "--jobs: "},
        {{"--balance-report", ""}, "--balance-report: the value must not be empty"},
        {{"--seeds", "1-3"}, "--seeds requires --balance-report"},
        {{"--jobs", "2"}, "--jobs requires --balance-report"},
        {{"--balance-report", "out", "--autoplay"}, "excludes"},
        {{"--balance-report", "out", "--character", "Char_2"}, "excludes"},
        {{"--balance-report", "/dev/null"}, "--balance-report: /dev/null exists and is not a folder"},
        {{"--autoplay", "--summary-json", "/no/such/folder/run.json"},
         "--summary-json: /no/such/folder/run.json"},
    };
    for (const auto& [args, expected] : bad) {
        LaunchOptions o;
        // The code starts at 0, so the expected exit code has to be set by the parser itself.
        int code = 0;
        ::testing::internal::CaptureStderr();
        // Only the parse is captured, and the capture ends before the expectations so that their
        // own output stays visible.
        const bool parsed = Parse(args, o, code);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(parsed) << expected;
        EXPECT_EQ(code, CommandLine::BAD_OPTION_EXIT) << expected;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    }
}

}  // namespace
