#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunResult.h"

class Boss;

// Follows the run being played for the balance report: the kills of each day, the start weapon and
// every boss met with whether it fell. It reads the run's own records and the spawner's list of
// living bosses before every frame, and touches nothing.
class RunJournal {
public:
    void Watch();
    // The run that has just ended; the journal starts afresh for the next one.
    RunResult Finish(std::string_view result, uint64_t seed, double wallSeconds);
    // Written whole to a neighbour file and renamed, so a reader never sees half a list.
    static bool Write(const std::vector<RunResult>& runs, const std::string& path, std::string& error);

private:
    struct LiveBoss {
        const Boss* boss = nullptr;
        size_t entry = 0;
    };

    void StartDay(int day, int kills);
    void WatchBosses();

    RunResult run_;
    int killsAtDayStart_ = 0;
    std::vector<LiveBoss> liveBosses_;
};
