#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/BalanceReportOptions.h"

// What the person asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    // With autoplay: give up after this many days (0: play until the run ends).
    int days = 0;
    // With autoplay: how many runs to play, each started from the home screen.
    int runs = 1;
    // The character to play ("Char_1" … "Char_23"); empty keeps the profile's selection.
    std::string character;
    // A weapon id that replaces the character's own first weapon in every new run; empty keeps it.
    std::string startWeapon;
    // Frames to run before quitting; 0 means until the window closes (window) or a default (headless).
    int frames = 0;
    std::string screenshotPath;
    // A WAV file that receives everything the mixer produces during the run; empty for none.
    std::string audioOutPath;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    bool offline = false;
    bool tester = false;
    bool validateData = false;
    // The locale shown over the English texts ("pseudo" for the pseudo-locale); empty for English.
    std::string locale;
    // A file of console commands, or "-" for standard input.
    std::string consolePath;
    // With --autoplay: a JSON list of the result of every run played, rewritten as each run ends.
    std::string summaryJsonPath;
    // --balance-report: plays many autoplayed runs in worker processes and writes a report.
    BalanceReportOptions balanceReport;

    // Replays (docs/replay-format.md): record this session to a file, or play one back.
    std::string recordPath;
    std::string replayPath;
};
