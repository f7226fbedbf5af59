#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/BalanceModel.h"
#include "app/SvgChart.h"

// The balance report as one self-contained HTML page: tables and inline SVG charts, no scripts and
// nothing fetched, so it opens from a folder in any browser.
class ReportPage {
public:
    // A day's mean kills is drawn only when this many runs completed it: the mean of one or two long runs
    // would set the scale of every panel.
    static constexpr int MIN_RUNS_PER_KILLS_POINT = 3;

    // How the report was made, told at the top of the page.
    struct About {
        std::string seeds;
        int dayCap = 0;
        int jobs = 0;
        double wallSeconds = 0.0;
        // The character that plays every start weapon in the weapon comparison.
        std::string weaponCharacter;
        // Every worker's run, the weapon comparison's own included.
        size_t workerRuns = 0;
    };

    static std::string Html(const BalanceModel& model, const About& about);
    static bool Write(const std::string& path, const BalanceModel& model, const About& about,
                      std::string& error);

    // The charts, each a finished <svg> element.
    static std::string DaysChart(const BalanceModel& model);
    static std::string SurvivalCharts(const BalanceModel& model);
    static std::string KillsCharts(const BalanceModel& model);
    static std::string BossChart(const BalanceModel& model);
    static std::string WeaponCharts(const BalanceModel& model);

private:
    struct BoxRow {
        std::string label;
        BalanceModel::Spread spread;
    };
    struct BarRow {
        std::string label;
        double value = 0.0;
        std::string text;
    };
    struct Series {
        std::string title;
        std::vector<double> values;
    };

    static std::string BoxPlot(const std::string& title, const std::vector<BoxRow>& rows,
                               const std::string& axis);
    static std::string BarChart(const std::string& title, const std::vector<BarRow>& rows, double max,
                                const std::string& axis);
    // One small line chart per series, sharing the scales; percent reads the values as shares.
    static std::string SmallMultiples(const std::string& title, const std::vector<Series>& series, double max,
                                      bool percent, const std::string& axis);
    static std::string Tables(const BalanceModel& model);
    // A round step for about `count` axis ticks up to max.
    static double TickStep(double max, int count);
};
