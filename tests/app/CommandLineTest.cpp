/*
 * Checks how command-line arguments become LaunchOptions and how bad ones are refused. Each test
 * hands a list of arguments to the Parse helper, which adds the program name, and then inspects
 * the filled options, the returned bool and the exit code. Refusal builds on Parse for failing
 * cases: it also captures stderr, so that tests can check that the message names the option at
 * fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Takes the list by value because it inserts argv[0] at the front; {"--seed", "0"} reaches the
// parser with a count of 3. The array has no closing null pointer, so the count alone marks its
// end.
bool Parse(std::vector<const char*> args, LaunchOptions& out, int& exitCode) {
    args.insert(args.begin(), "morvane");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, exitCode);
}

TEST(CommandLineTest, ReadsEveryOption) {
    LaunchOptions o;
    // Starts at -1 so that the check for 0 proves that a successful parse writes the exit code.
    int code = -1;
    ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--seed", "42", "--data-dir", "/tmp/x", "--assets", "a",
                       "--offline", "--tester", "--autoplay", "--runs", "3", "--days", "7", "--start-weapon", "Grenade",
                       "--audio-out", "run.wav", "--locale", "pseudo"},
                      o, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_TRUE(o.offline && o.tester && o.autoplay);
    EXPECT_EQ(o.runs, 3);
    EXPECT_EQ(o.days, 7);
    EXPECT_EQ(o.startWeapon, "Grenade");
    EXPECT_EQ(o.audioOutPath, "run.wav");
    EXPECT_EQ(o.locale, "pseudo");
}

TEST(CommandLineTest, BadValuesExitWithTwo) {
    for (std::vector<const char*> args : {std::vector<const char*>{"--frames", "abc"}, {"--frames", "0"},
                                          {"--seed", "-3"}, {"--runs", "0"}, {"--nope"}, {"--console", "/no/such/file"}, {"--start-weapon", ""},
                                          {"--audio-out", "/no/such/folder/run.wav"}, {"--audio-out", "/"}}) {
        LaunchOptions o;
        int code = 0;
        EXPECT_FALSE(Parse(args, o, code)) << args[0];
        EXPECT_EQ(code, CommandLine::BAD_OPTION_EXIT) << args[0];
    }
}

// What the person reads when an option is refused.
std::string Refusal(std::vector<const char*> args) {
    LaunchOptions o;
    int code = 0;
    ::testing::internal::CaptureStderr();
    // The result is kept rather than asserted at once, so that the captured stderr is taken back
    // before an expectation reports anything.
    const bool parsed = Parse(args, o, code);
    const std::string message = ::testing::internal::GetCapturedStderr();
    // args[1] is read here, so callers must pass an option together with a value.
    EXPECT_FALSE(parsed) << args[0] << " " << args[1];
    EXPECT_EQ(code, CommandLine::BAD_OPTION_EXIT) << args[0] << " " << args[1];
    return message;
}

TEST(CommandLineTest, NumbersAreStrictDecimalsInRangeAndTheRefusalNamesTheOption) {
    // 18446744073709551616 is one above the largest unsigned 64-bit number, 2147483648 one above
    // the largest signed 32-bit one, and 100000001 one above the frame count that the next test
    // accepts. Others are hex, spaces, signs, exponents or an empty text.
    const struct {
        const char* option;
        std::vector<const char*> values;
    } bad[] = {
        {"--seed", {"18446744073709551616", "0x10", " 3", "3 ", "+3", "1e3", "-0"}},
        {"--frames", {"0x10", " 3", "2147483648", "100000001", "1.5"}},
        {"--days", {"010x", "100001", "-1"}},
        {"--runs", {"0", "+2", ""}},
    };
    for (const auto& [option, values] : bad) {
        for (const char* value : values) {
            const std::string message = Refusal({option, value});
            EXPECT_NE(message.find(std::string(option) + ": "), std::string::npos) << message;
        }
    }
}

TEST(CommandLineTest, NumbersAtTheEdgesOfTheirRangeAreRead) {
    LaunchOptions o;
    int code = -1;
    ASSERT_TRUE(
        Parse({"--seed", "18446744073709551615", "--frames", "100000000", "--days", "1", "--runs", "100000"},
              o, code));
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.frames, 100000000);
    EXPECT_EQ(o.days, 1);
    EXPECT_EQ(o.runs, 100000);
    // Parses into the same options object, so the 0 must replace the maximum left there by the
    // first call.
    ASSERT_TRUE(Parse({"--seed", "0"}, o, code));
    EXPECT_EQ(o.seed, 0u);
}

// An empty value would quietly mean the default: for --data-dir, the player's real profile.
TEST(CommandLineTest, EmptyTextsAreRefusedNamingTheOption) {
    for (const char* option : {"--data-dir", "--assets", "--console", "--screenshot", "--audio-out",
                               "--character", "--start-weapon", "--locale"}) {
        const std::string message = Refusal({option, ""});
        EXPECT_NE(message.find(std::string(option) + ": "), std::string::npos) << message;
    }
}

TEST(CommandLineTest, ScreenshotAloneRendersOneFrame) {
    LaunchOptions o;
    int code = 0;
    ASSERT_TRUE(Parse({"--screenshot", "out.png"}, o, code));
    EXPECT_EQ(o.frames, 1);
}

TEST(CommandLineTest, ALocaleIsANameNeverAPath) {
    // The names try a climb out of the folder, a subfolder, a file extension and a space.
    for (const char* name : {"../secrets", "fr/fr", "fr.json", "fr fr"}) {
        const std::string message = Refusal({"--locale", name});
        EXPECT_NE(message.find("--locale"), std::string::npos) << message;
        EXPECT_NE(message.find("not a locale name: " + std::string(name)), std::string::npos) << message;
    }
}

}  // namespace
