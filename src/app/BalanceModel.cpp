/*
 * Reduces the results of finished runs to the rows of a balance report, all inside the
 * constructor. It finds lastDay_ first, because AddCharacter sizes its per-day vectors by it. Then
 * it builds one row for each distinct character of the first list and each distinct start weapon
 * of the second; every row scans its list again and picks its runs by name. Boss counts come from
 * the character runs, failures from both lists. Failed runs add to a row's failed count but not to
 * its averages or spreads.
 */
#include "app/BalanceModel.h"

#include <algorithm>
#include <map>

namespace {
template <class Key>
std::vector<std::string> FirstSeen(const std::vector<RunResult>& runs, Key key) {
    std::vector<std::string> seen;
    for (const RunResult& run : runs) {
        // The lambdas passed as key return a string by value; binding it to a const reference
        // keeps that temporary alive until the end of the loop body.
        const std::string& name = key(run);
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    }
    return seen;
}

// A day counts for kills only when the run saw it through: the day it ended on was cut short.
int CompletedDays(const RunResult& run) {
    // Taking the smaller number keeps completed days within the started ones, so a day index below
    // it fits vectors that are lastDay_ long when the run did not fail.
    return std::min(run.daysSurvived, run.DaysStarted());
}

int KillsOfCompletedDays(const RunResult& run) {
    int kills = 0;
    for (int day = 0; day < CompletedDays(run); ++day) kills += run.dayKills[static_cast<size_t>(day)];
    return kills;
}
}  // namespace

// Takes its values by copy because it sorts them; the caller's order stays as it was.
BalanceModel::Spread BalanceModel::SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    // For 2, 4, 6, 10 the first quartile sits at position 0.25 * 3 = 0.75, so it is 2 + (4 - 2) *
    // 0.75 = 3.5; the median at 1.5 gives 5 and the third quartile at 2.25 gives 7. The early
    // return above keeps size() - 1 from wrapping round.
    auto at = [&values](double share) {
        const double position = share * static_cast<double>(values.size() - 1);
        const size_t below = static_cast<size_t>(position);
        // Capped at the last index: a single value has position 0, and below + 1 would point past
        // the end.
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
    };
    spread.min = values.front();
    spread.q1 = at(0.25);
    spread.median = at(0.5);
    spread.q3 = at(0.75);
    spread.max = values.back();
    return spread;
}

BalanceModel::BalanceModel(const std::vector<RunResult>& characterRuns,
                           const std::vector<RunResult>& weaponRuns) {
    for (const std::vector<RunResult>* runs : {&characterRuns, &weaponRuns}) {
        for (const RunResult& run : *runs) {
            if (!run.Failed()) lastDay_ = std::max(lastDay_, run.DaysStarted());
        }
    }
    for (const std::string& character :
         FirstSeen(characterRuns, [](const RunResult& r) { return r.character; })) {
        AddCharacter(characterRuns, character);
    }
    for (const std::string& weapon :
         FirstSeen(weaponRuns, [](const RunResult& r) { return r.startWeapon; })) {
        AddWeapon(weaponRuns, weapon);
    }
    AddBosses(characterRuns);
    AddFailures(characterRuns);
    AddFailures(weaponRuns);
}

void BalanceModel::AddCharacter(const std::vector<RunResult>& runs, const std::string& character) {
    CharacterRow row;
    row.character = character;
    row.survival.assign(static_cast<size_t>(lastDay_), 0.0);
    row.killsPerDay.assign(static_cast<size_t>(lastDay_), 0.0);
    std::vector<int>& completedBy = row.completedBy;
    completedBy.assign(static_cast<size_t>(lastDay_), 0);
    std::vector<double> days;
    double kills = 0.0;
    for (const RunResult& run : runs) {
        if (run.character != character) continue;
        // Taken before the check for failure, so a character whose runs all failed still shows its
        // start weapon.
        if (row.startWeapon.empty()) row.startWeapon = run.startWeapon;
        if (run.Failed()) {
            ++row.failed;
            continue;
        }
        ++row.runs;
        if (run.result == "day-limit") ++row.capped;
        days.push_back(run.daysSurvived);
        kills += run.kills;
        // Started days count here, completed days in the next loop: a run that started 3 days and
        // completed 2 adds to survival for days 1 to 3 but to the kills of days 1 and 2 only.
        for (int day = 0; day < run.DaysStarted(); ++day) row.survival[static_cast<size_t>(day)] += 1.0;
        for (int day = 0; day < CompletedDays(run); ++day) {
            row.killsPerDay[static_cast<size_t>(day)] += run.dayKills[static_cast<size_t>(day)];
            ++completedBy[static_cast<size_t>(day)];
        }
    }
    for (size_t day = 0; day < row.survival.size(); ++day) {
        // The two curves have different divisors. Survival is a share of all runs that gave a
        // result (3 of 4 gives 0.75), while kills are averaged over just the runs that completed
        // that day, so early deaths do not pull down the later days.
        if (row.runs > 0) row.survival[day] /= row.runs;
        if (completedBy[day] > 0) row.killsPerDay[day] /= completedBy[day];
    }
    row.days = SpreadOf(std::move(days));
    // Uses each run's total kills, so unlike killsPerDay it is not limited to completed days.
    row.meanKills = row.runs > 0 ? kills / row.runs : 0.0;
    characters_.push_back(std::move(row));
}

void BalanceModel::AddWeapon(const std::vector<RunResult>& runs, const std::string& weapon) {
    WeaponRow row;
    row.weapon = weapon;
    std::vector<double> days;
    int kills = 0;
    int completed = 0;
    for (const RunResult& run : runs) {
        if (run.startWeapon != weapon) continue;
        if (run.Failed()) {
            ++row.failed;
            continue;
        }
        ++row.runs;
        days.push_back(run.daysSurvived);
        kills += KillsOfCompletedDays(run);
        completed += CompletedDays(run);
    }
    row.days = SpreadOf(std::move(days));
    // Pools the runs before dividing, so long runs weigh more: 10 kills in 1 day and 90 in 4 days
    // give 100 / 5 = 20, not the mean of 10 and 22.5.
    row.killsPerDay = completed > 0 ? static_cast<double>(kills) / completed : 0.0;
    weapons_.push_back(std::move(row));
}

void BalanceModel::AddBosses(const std::vector<RunResult>& runs) {
    // The map's key order is what gives bosses_ its order by name.
    std::map<std::string, BossRow> byName;
    for (const RunResult& run : runs) {
        for (const RunResult::BossMet& met : run.bosses) {
            BossRow& row = byName[met.boss];
            row.boss = met.boss;
            ++row.met;
            if (met.killed) ++row.killed;
        }
    }
    for (auto& [name, row] : byName) bosses_.push_back(std::move(row));
}

void BalanceModel::AddFailures(const std::vector<RunResult>& runs) {
    for (const RunResult& run : runs) {
        if (run.Failed()) failures_.push_back({run.character, run.startWeapon, run.seed, run.failure});
    }
}
