#pragma once

#include <string>

#include "app/AutoplayBot.h"

// The one line that closes an autoplayed run.
class RunSummary {
public:
    static std::string Line(AutoplayBot::Outcome outcome, unsigned long long seed, double wallSeconds);
    static const char* ResultName(AutoplayBot::Outcome outcome);
};
