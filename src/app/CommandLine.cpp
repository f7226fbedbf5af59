#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "data/EIdChar.h"

namespace {
// A file may be created there: its folder exists and the path is not a folder itself.
bool WritablePlace(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    return !std::filesystem::is_directory(path, ec) && std::filesystem::is_directory(folder, ec);
}

void Describe(CLI::App& app, LaunchOptions& o, uint64_t& seed) {
    app.description(
        "Morvane Survival: a top-down arena survival roguelite. Plays in a window by default; "
        "--headless runs without a display.");
    app.add_flag("--headless", o.headless, "Run without a window: nothing is drawn, all game logic runs");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play whole runs (headless: prints a line per day and a summary)");
    app.add_option("--days", o.days, "With --autoplay: give each run up after N days")->check(CLI::Range(1, 100000));
    app.add_option("--runs", o.runs, "With --autoplay: play N runs one after another, from the home screen")
        ->check(CLI::Range(1, 100000));
    app.add_option("--character", o.character, "Play this character (Char_1 ... Char_23)")
        ->check([](const std::string& id) {
            EIdChar parsed;
            return TryParseEnum(id, parsed) ? std::string() : "unknown character " + id + " (Char_1 ... Char_23)";
        });
    app.add_option("--start-weapon", o.startWeapon,
                   "Start every new run with this weapon (an id of weapons.json) instead of the character's own")
        ->check([](const std::string& id) { return id.empty() ? "a weapon id must not be empty" : std::string(); });
    app.add_option("--frames", o.frames, "Run this many frames of 1/60 s, then quit")->check(CLI::Range(1, 100000000));
    app.add_option("--screenshot", o.screenshotPath,
                   "Render offscreen and write the last frame to this PNG file, then quit");
    app.add_option("--audio-out", o.audioOutPath,
                   "Write everything the game plays (effects and music) to this 16-bit 44100 Hz WAV file; "
                   "headless it is mixed frame by frame");
    app.add_option("--seed", seed, "Seed of the random generator; a fresh seed is drawn and printed when absent")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.dataDir,
                   "Where the profile and settings are kept (default $XDG_DATA_HOME/morvane or "
                   "~/.local/share/morvane)");
    app.add_option("--assets", o.assetsDir,
                   "Asset folder to play with (default: assets/ next to the executable or in the source tree)");
    app.add_flag("--validate-data", o.validateData, "Check every asset file, print a summary or the first error, and exit");
    app.add_option("--console", o.consolePath,
                   "Read console commands from this file (or - for standard input), one per line, and answer each");
    app.add_flag("--offline", o.offline, "Act as if the network were unreachable");
    app.add_flag("--tester", o.tester, "Tester mode: every advert grants its reward at once");
}
}  // namespace

bool CommandLine::Parse(int argc, const char* const* argv, LaunchOptions& out, int& exitCode) {
    CLI::App app{"morvane"};
    app.name("morvane");
    uint64_t seed = 0;
    Describe(app, out, seed);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "morvane: %s\n", e.what());
        std::fprintf(stderr, "Run with --help for the options.\n");
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    if (!out.consolePath.empty() && out.consolePath != "-" && !std::filesystem::is_regular_file(out.consolePath)) {
        std::fprintf(stderr, "morvane: --console: %s is not a readable file\n", out.consolePath.c_str());
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    if (!out.audioOutPath.empty() && !WritablePlace(out.audioOutPath)) {
        std::fprintf(stderr, "morvane: --audio-out: %s cannot be written (no such folder, or a folder)\n",
                     out.audioOutPath.c_str());
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    if (app.count("--seed") > 0) out.seed = seed;
    if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 1;
    exitCode = 0;
    return true;
}
