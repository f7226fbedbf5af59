/*
 * Turns the program's arguments into LaunchOptions and decides whether the program goes on. Parse
 * first registers the options with CLI11, bound to the fields of the caller's struct, then parses,
 * which runs the checks and the rules on which options need or exclude each other. Checks that
 * look at the file system or at values given as empty follow afterwards. The registration order
 * matters, because later groups refer to options of earlier ones by name. Each refusal prints one
 * reason to stderr and sets BAD_OPTION_EXIT.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "data/EIdChar.h"
#include "platform/DecimalText.h"

namespace {
// A file may be created there: its folder exists and the path is not a folder itself.
bool WritablePlace(const std::filesystem::path& path) {
    // With an error code these queries return false for a path that cannot be looked at, where the
    // other overloads would throw.
    std::error_code ec;
    // A bare name such as "out.wav" has no parent path and means the current folder.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    return !std::filesystem::is_directory(path, ec) && std::filesystem::is_directory(folder, ec);
}

// CLI11's own conversion reads hexadecimal, trims spaces and clamps huge values, so numbers go through
// the strict parser instead.
CLI::Option* AddCount(CLI::App& app, const std::string& name, int& target, int max, const std::string& help) {
    // The callback runs during parse, after this function has returned: name and max are therefore
    // captured by copy, and target must refer to a struct that is still alive then. The range
    // starts at 1, which leaves 0 free to mean that the option was not given, as frames, days and
    // jobs use it.
    return app.add_option_function<std::string>(
        name,
        [name, &target, max](const std::string& text) {
            std::string problem;
            if (!DecimalText::Parse(text, 1, max, target, problem)) throw CLI::ValidationError(name, problem);
        },
        help);
}

CLI::Option* AddSeed(CLI::App& app, std::optional<uint64_t>& target, const std::string& help) {
    return app.add_option_function<std::string>(
        "--seed",
        [&target](const std::string& text) {
            // Parsed into a local first, so target is set only by a valid number. Being optional,
            // it can tell a given seed of 0 from no seed.
            uint64_t seed = 0;
            std::string problem;
            if (!DecimalText::Parse(text, seed, problem)) throw CLI::ValidationError("--seed", problem);
            target = seed;
        },
        help);
}

// A name, never a path: the locale file is looked for in the asset folder only.
bool LocaleName(const std::string& name) {
    // Without dots and slashes a name like "../x" cannot leave the asset folder. An empty name
    // passes here and is caught by RefuseEmptyTexts. The cast is needed because isalnum is
    // undefined for negative char values.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; });
}

// An empty path or name would quietly mean "the default" (the real profile for --data-dir), so an
// option given at all must be given a value.
bool RefuseEmptyTexts(const CLI::App& app, const LaunchOptions& o) {
    // Each name must match a registered option exactly, since count() throws for one it does not
    // know. A new text option needs a row here or a NotEmpty check of its own, as --summary-json
    // and --balance-report have.
    const std::pair<const char*, const std::string*> texts[] = {
        {"--character", &o.character},       {"--start-weapon", &o.startWeapon},
        {"--screenshot", &o.screenshotPath}, {"--audio-out", &o.audioOutPath},
        {"--data-dir", &o.dataDir},          {"--assets", &o.assetsDir},
        {"--console", &o.consolePath},       {"--locale", &o.locale},
        {"--record", &o.recordPath},         {"--replay", &o.replayPath},
    };
    for (const auto& [name, value] : texts) {
        // The value alone cannot tell an option left out from one given as ""; the count can.
        if (app.count(name) > 0 && value->empty()) {
            std::fprintf(stderr, "morvane: %s: the value must not be empty\n", name);
            return false;
        }
    }
    return true;
}

// Must run before DescribeBalanceReport and DescribeReplays, which look up options registered
// here.
void Describe(CLI::App& app, LaunchOptions& o) {
    app.description(
        "Morvane Survival: a top-down arena survival roguelite. Plays in a window by default; "
        "--headless runs without a display.");
    app.add_flag("--headless", o.headless, "Run without a window: nothing is drawn, all game logic runs");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play whole runs (headless: prints a line per day and a summary)");
    AddCount(app, "--days", o.days, 100000, "With --autoplay: give each run up after N days (1 to 100000)");
    AddCount(app, "--runs", o.runs, 100000,
             "With --autoplay: play N runs one after another, from the home screen (1 to 100000)");
    // A CLI11 check answers with an empty string to accept the value and with the error text to
    // refuse it.
    app.add_option("--character", o.character, "Play this character (Char_1 ... Char_23)")
        ->check([](const std::string& id) {
            EIdChar parsed;
            return TryParseEnum(id, parsed) ? std::string() : "unknown character " + id + " (Char_1 ... Char_23)";
        });
    // Has no check of its own: the valid ids lie in the game data, and none is loaded while the
    // command line is parsed.
    app.add_option(
        "--start-weapon", o.startWeapon,
        "Start every new run with this weapon (an id of weapons.json) instead of the character's own");
    AddCount(app, "--frames", o.frames, 100000000,
             "Run this many frames of 1/60 s, then quit (1 to 100000000)");
    app.add_option("--screenshot", o.screenshotPath,
                   "Render offscreen and write the last frame to this PNG file, then quit");
    app.add_option("--audio-out", o.audioOutPath,
                   "Write everything the game plays (effects and music) to this 16-bit 44100 Hz WAV file; "
                   "headless it is mixed frame by frame");
    AddSeed(app, o.seed,
            "Seed of the random generator, a decimal number from 0 to 18446744073709551615; a fresh seed is "
            "drawn and printed when absent");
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
    app.add_option("--locale", o.locale,
                   "Show the texts of assets/i18n/NAME.json over the English ones; pseudo marks every text "
                   "for testers")
        ->check([](const std::string& name) {
            return LocaleName(name) ? std::string()
                                    : "not a locale name: " + name + " (letters, digits, - and _, or pseudo)";
        });
}

bool CheckBalanceReport(const LaunchOptions& o) {
    // The path is tried before any run is played, so a mistyped folder shows at once and not after
    // the runs are over.
    if (!o.summaryJsonPath.empty() && !WritablePlace(o.summaryJsonPath)) {
        std::fprintf(stderr, "morvane: --summary-json: %s cannot be written (no such folder, or a folder)\n",
                     o.summaryJsonPath.c_str());
        return false;
    }
    std::error_code ec;
    const std::string& dir = o.balanceReport.dir;
    // A folder that does not exist yet is fine, as the report creates it; only something else in
    // its place is refused.
    if (!dir.empty() && std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "morvane: --balance-report: %s exists and is not a folder\n", dir.c_str());
        return false;
    }
    return true;
}

// Follows the same check convention: the returned text is the error, and an empty one means
// accepted.
std::string NotEmpty(const std::string& value) {
    return value.empty() ? "the value must not be empty" : std::string();
}

// The balance report and the machine-readable run result its workers write.
void DescribeBalanceReport(CLI::App& app, LaunchOptions& o) {
    BalanceReportOptions& report = o.balanceReport;
    app.add_option("--summary-json", o.summaryJsonPath,
                   "With --autoplay: write the result of every run played (days, kills per day, bosses met and "
                   "killed, start weapon) to this JSON file")
        ->check(NotEmpty);
    // The option is kept because the ones below are tied to it: --seeds, --characters and --jobs
    // need it, and several others exclude it.
    CLI::Option* dir = app.add_option(
        "--balance-report", report.dir,
        "Play autoplayed runs of every chosen character and seed in parallel worker processes and write "
        "DIR/report.html (charts) and DIR/*.csv; --days caps each run (default 40)")
        ->check(NotEmpty);
    // Adapts a parser that returns false with a problem to CLI11, which expects an exception. The
    // name and the parser are copied into the callback, as it runs after this function has
    // returned; report is held by reference and lives in the caller's options.
    auto addList = [&app, dir](const std::string& name, auto parse, const std::string& help) {
        app.add_option_function<std::string>(
               name,
               [name, parse](const std::string& value) {
                   std::string problem;
                   if (!parse(value, problem)) throw CLI::ValidationError(name, problem);
               },
               help)
            ->needs(dir);
    };
    addList(
        "--seeds",
        [&report](const std::string& v, std::string& p) { return BalanceReportOptions::ParseSeeds(v, report.seeds, p); },
        "With --balance-report: the seeds to play, ranges A-B and single seeds separated by commas "
        "(default 1-20)");
    addList(
        "--characters",
        [&report](const std::string& v, std::string& p) {
            return BalanceReportOptions::ParseCharacters(v, report.characters, p);
        },
        "With --balance-report: all, or a comma list of Char_1 ... Char_23 (default all)");
    AddCount(app, "--jobs", report.jobs, BalanceReportOptions::MAX_JOBS,
             "With --balance-report: worker processes at once (1 to 1024; default one per core)")
        ->needs(dir);
    // The report hands --autoplay, --seed, --character and --runs to its workers itself, so giving
    // them next to it would be ambiguous. --days is not in the list because it sets the cap of
    // each run. get_option throws for an unregistered name, and CLI11 applies an exclusion from
    // both sides.
    for (const char* other : {"--autoplay", "--seed", "--character", "--runs", "--console", "--screenshot"}) {
        dir->excludes(app.get_option(other));
    }
}

void DescribeReplays(CLI::App& app, LaunchOptions& o) {
    app.add_option("--record", o.recordPath,
                   "Record this session (every input, the frame times and a world checksum per day) to FILE, "
                   "appended as it plays");
    // The exclusions go by name, so --record just above, and --autoplay and --console from
    // Describe, must already be registered.
    app.add_option("--replay", o.replayPath,
                   "Play the replay FILE back (in the window: space pauses, 1 2 4 8 set the speed; headless: "
                   "as fast as it can) and check every checksum; exits 1 when the worlds diverge")
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes("--console");
}

// A replay brings its own seed, character and settings; the stores of the data directory stay shut.
bool CheckReplays(const LaunchOptions& o) {
    if (!o.recordPath.empty() && !WritablePlace(o.recordPath)) {
        std::fprintf(stderr, "morvane: --record: %s cannot be written (no such folder, or a folder)\n",
                     o.recordPath.c_str());
        return false;
    }
    return true;
}
}  // namespace

// True means go on with out; false means end the program with exitCode, which is 0 after --help.
// out is filled while parsing, so after false it may hold part of the options.
bool CommandLine::Parse(int argc, const char* const* argv, LaunchOptions& out, int& exitCode) {
    CLI::App app{"morvane"};
    app.name("morvane");
    Describe(app, out);
    DescribeBalanceReport(app, out);
    DescribeReplays(app, out);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError and must be caught first, or asking for help would
        // be reported as a bad option. exit() prints the help text and returns 0.
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "morvane: %s\n", e.what());
        std::fprintf(stderr, "Run with --help for the options.\n");
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    // The empty values are refused first, because the path checks below take an empty path as an
    // option not given and would let it through.
    if (!RefuseEmptyTexts(app, out) || !CheckReplays(out)) {
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    // "-" stands for standard input, so no file is looked for.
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
    if (!CheckBalanceReport(out)) {
        exitCode = BAD_OPTION_EXIT;
        return false;
    }
    // A screenshot is taken of the last frame, so the run needs an end: without --frames it is one
    // frame, while a given count is kept.
    if (!out.screenshotPath.empty() && out.frames == 0) out.frames = 1;
    exitCode = 0;
    return true;
}
