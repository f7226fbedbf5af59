#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/BalanceModel.h"
#include "app/RunResult.h"

// The numbers of the balance report as CSV files beside the page (docs/balance-report.md names their
// columns): one line per run, and one table per chart.
class ReportCsv {
public:
    // The files Write makes in its folder, and the only ones it touches there.
    static constexpr const char* FILES[] = {"runs.csv",          "characters.csv", "survival.csv",
                                            "kills_per_day.csv", "bosses.csv",     "weapons.csv"};

    static bool Write(const std::string& dir, const BalanceModel& model,
                      const std::vector<RunResult>& characterRuns, const std::vector<RunResult>& weaponRuns,
                      std::string& error);

    static std::string Runs(const std::vector<RunResult>& characterRuns,
                            const std::vector<RunResult>& weaponRuns);
    static std::string Characters(const BalanceModel& model);
    static std::string Survival(const BalanceModel& model);
    static std::string KillsPerDay(const BalanceModel& model);
    static std::string Bosses(const BalanceModel& model);
    static std::string Weapons(const BalanceModel& model);

    // Quoted when it holds a comma, a quote or a line break, with quotes doubled.
    static std::string Field(std::string_view text);
};
