#pragma once

#include <string>

#include "app/AutoplayBot.h"

class StatsController;

// The one line that closes an autoplayed run.
class RunSummary {
public:
    static std::string Line(AutoplayBot::Outcome outcome, unsigned long long seed, double wallSeconds);
    static const char* ResultName(AutoplayBot::Outcome outcome);
    // The days of the run that has just ended, as the summary line tells them.
    static int DaysSurvived(const StatsController& stats);
};
