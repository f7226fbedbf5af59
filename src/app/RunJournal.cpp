/*
 * Builds a RunResult while a run is being played and writes finished results out as a JSON list.
 * Watch opens an entry in dayKills when the wave number moves, refreshes the current day's kills
 * and then tracks bosses by comparing the spawner's list with its own liveBosses_. Finish takes
 * one last reading, hands the result over and clears the state that the next run would otherwise
 * inherit.
 */
#include "app/RunJournal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "app/RunSummary.h"
#include "data/EnumInfo.h"
#include "enemies/Boss.h"
#include "enemies/EnemySpawner.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"

void RunJournal::Watch() {
    const StatsController* stats = StatsController::Instance();
    if (stats == nullptr || stats->ingameData == nullptr) return;
    const int day = stats->CurrentWave();
    if (day <= 0) return;
    const int kills = stats->CurrentKill();
    if (day != run_.DaysStarted()) StartDay(day, kills);
    // The counter is not reset between days, so the day's share is its distance from the value at
    // day start: 57 now and 40 then give 17. Assigning instead of adding lets Watch run many times
    // on one day.
    run_.dayKills.back() = kills - killsAtDayStart_;
    WatchBosses();
}

// A continued run begins on a later day: the days before it were played by another process and
// count as started with their kills unknown.
void RunJournal::StartDay(int day, int kills) {
    const StatsController& stats = *StatsController::Instance();
    // dayKills is empty only before the first day seen, so the character and the start weapon are
    // taken once, before the weapon list can change.
    if (run_.dayKills.empty()) {
        run_.character = std::string(EnumName(stats.ingameData->characterId));
        const auto& weapons = stats.ingameData->itemIngame->lstOwnedWeapon;
        if (!weapons.empty()) run_.startWeapon = weapons.front()->ID;
    }
    // Joining on day 5 makes five entries, the first four at 0. The current day is the last one,
    // which Watch writes through back().
    run_.dayKills.resize(static_cast<size_t>(day), 0);
    killsAtDayStart_ = kills;
}

// A boss that leaves the list alive was sent away with the day; one that fell has died.
void RunJournal::WatchBosses() {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    if (spawner == nullptr) return;
    const std::vector<Boss*>& living = spawner->listActiveBoss;
    for (auto it = liveBosses_.begin(); it != liveBosses_.end();) {
        if (std::find(living.begin(), living.end(), it->boss) != living.end()) {
            ++it;
            continue;
        }
        // The boss is read once more after it has left the list, so the object must still exist at
        // that point. entry is an index because a pointer into run_.bosses would dangle when the
        // vector grows.
        run_.bosses[it->entry].killed = !it->boss->IsAlive();
        it = liveBosses_.erase(it);
    }
    for (const Boss* boss : living) {
        auto tracked = [boss](const LiveBoss& live) { return live.boss == boss; };
        if (std::any_of(liveBosses_.begin(), liveBosses_.end(), tracked)) continue;
        liveBosses_.push_back({boss, run_.bosses.size()});
        run_.bosses.push_back({boss->poolingKey, run_.DaysStarted(), false});
    }
}

RunResult RunJournal::Finish(std::string_view result, uint64_t seed, double wallSeconds) {
    Watch();
    const StatsController* stats = StatsController::Instance();
    RunResult done = std::move(run_);
    done.seed = seed;
    done.result = std::string(result);
    done.wallSeconds = wallSeconds;
    if (stats != nullptr) {
        done.daysSurvived = RunSummary::DaysSurvived(*stats);
        done.kills = stats->CurrentKill();
    }
    run_ = RunResult{};
    killsAtDayStart_ = 0;
    liveBosses_.clear();
    return done;
}

bool RunJournal::Write(const std::vector<RunResult>& runs, const std::string& path, std::string& error) {
    nlohmann::json list = nlohmann::json::array();
    for (const RunResult& run : runs) list.push_back(ToJson(run));
    const std::string partial = std::string(path).append(".partial");
    {
        // The inner block ends the stream's life before the rename, so the file is not moved with
        // text still buffered.
        std::ofstream out(partial, std::ios::trunc);
        out << list.dump(1) << '\n';
        if (!out) {
            error = std::string("--summary-json: cannot write ").append(partial);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = std::string("--summary-json: cannot rename ")
                    .append(partial)
                    .append(" to ")
                    .append(path)
                    .append(": ")
                    .append(ec.message());
        return false;
    }
    return true;
}
