#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What one autoplayed run tells the balance report: written by the worker that played it, read back by
// the report. A run whose worker gave nothing usable carries only its character, seed and failure.
class RunResult {
public:
    struct BossMet {
        // The boss template, such as "Boss_Rhino".
        std::string boss;
        int day = 0;
        bool killed = false;
    };

    std::string character;
    uint64_t seed = 0;
    std::string startWeapon;
    // "died" or "day-limit".
    std::string result;
    int daysSurvived = 0;
    int kills = 0;
    // The kills of every day the run started, day 1 first; the last is the day it ended on.
    std::vector<int> dayKills;
    std::vector<BossMet> bosses;
    double wallSeconds = 0.0;
    // Why the worker gave no result; empty for a played run.
    std::string failure;

    bool Failed() const { return !failure.empty(); }
    int DaysStarted() const { return static_cast<int>(dayKills.size()); }
};

nlohmann::json ToJson(const RunResult& run);
// Strict: a missing or mistyped member is refused with its name, since the text comes from another
// process that may have died halfway.
bool FromJson(const nlohmann::json& json, RunResult& run, std::string& problem);
