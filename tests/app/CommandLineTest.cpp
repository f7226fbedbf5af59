#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

bool Parse(std::vector<const char*> args, LaunchOptions& out, int& exitCode) {
    args.insert(args.begin(), "morvane");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, exitCode);
}

TEST(CommandLineTest, ReadsEveryOption) {
    LaunchOptions o;
    int code = -1;
    ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--seed", "42", "--data-dir", "/tmp/x", "--assets", "a",
                       "--offline", "--tester", "--autoplay", "--runs", "3", "--days", "7", "--start-weapon", "Grenade",
                       "--audio-out", "run.wav"},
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

TEST(CommandLineTest, ScreenshotAloneRendersOneFrame) {
    LaunchOptions o;
    int code = 0;
    ASSERT_TRUE(Parse({"--screenshot", "out.png"}, o, code));
    EXPECT_EQ(o.frames, 1);
}

}  // namespace
