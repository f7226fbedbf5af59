#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/RunResult.h"
#include "app/WorkerPool.h"

// --balance-report: plays every chosen character with every seed, and one character with every start
// weapon, each run in a worker process of this same program with a fresh profile of its own, then
// writes the page and the CSV files. A worker that fails is a failed run in the report; Ctrl-C stops
// the workers and writes nothing.
class BalanceReport {
public:
    // A run still alive at this day is given up (the bot never gives up by itself).
    static constexpr int DEFAULT_DAY_CAP = 40;
    // Far beyond the few seconds a capped run takes, so only a hung worker meets it.
    static constexpr std::chrono::minutes WORKER_TIMEOUT{10};
    // The character that plays every start weapon: it has no weapon restriction and its bonuses favour
    // no weapon class.
    static constexpr const char* WEAPON_CHARACTER = "Char_1";
    static constexpr const char* PAGE_FILE = "report.html";
    // The exit code of a report stopped by Ctrl-C.
    static constexpr int STOPPED_EXIT = 130;

    explicit BalanceReport(const LaunchOptions& options);
    int Run();

    // The seeds as ranges, for the page ("1-20", "1-5, 9").
    static std::string DescribeSeeds(const std::vector<uint64_t>& seeds);
    // What a finished worker left behind, read into a result; anything else is a failed run that says why.
    static RunResult ReadResult(const RunResult& expected, const WorkerPool::Outcome& outcome,
                                const std::filesystem::path& folder);

private:
    struct Planned {
        RunResult expected;
        // The start weapon given on the command line; empty for the character's own.
        std::string weaponOverride;
        bool weaponStudy = false;
    };

    bool LoadStartWeapons(std::string& error);
    void Plan();
    WorkerPool::Job JobFor(const Planned& run, const std::filesystem::path& folder) const;
    bool WriteReport(const std::vector<RunResult>& characterRuns, const std::vector<RunResult>& weaponRuns,
                     double wallSeconds, std::string& error) const;
    int Jobs() const;

    LaunchOptions options_;
    std::vector<std::string> characters_;
    std::vector<std::string> startWeapons_;
    std::vector<uint64_t> seeds_;
    int dayCap_ = DEFAULT_DAY_CAP;
    std::vector<Planned> planned_;
};
