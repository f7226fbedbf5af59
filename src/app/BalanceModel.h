#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/RunResult.h"

// The numbers of a balance report, worked out from the results of its runs: per character the survival
// curve, the spread of days survived and the kills per day; per boss the kill rate; per start weapon
// the same character's days and kills. Days survived are whole days completed; a run "alive at the
// start of day d" started day d.
class BalanceModel {
public:
    struct Spread {
        double min = 0.0;
        double q1 = 0.0;
        double median = 0.0;
        double q3 = 0.0;
        double max = 0.0;
    };

    struct CharacterRow {
        std::string character;
        std::string startWeapon;
        // Runs that gave a result; failed ones count apart and nowhere else.
        int runs = 0;
        int failed = 0;
        // Runs still alive when they were given up at the day cap.
        int capped = 0;
        Spread days;
        double meanKills = 0.0;
        // survival[d - 1]: the share of runs alive at the start of day d, d = 1 … lastDay.
        std::vector<double> survival;
        // killsPerDay[d - 1]: the mean kills on day d over the runs that completed that day; 0 when none did.
        std::vector<double> killsPerDay;
        // completedBy[d - 1]: how many runs completed day d.
        std::vector<int> completedBy;
    };

    struct BossRow {
        std::string boss;
        int met = 0;
        int killed = 0;
        double KillRate() const { return met > 0 ? static_cast<double>(killed) / met : 0.0; }
    };

    struct WeaponRow {
        std::string weapon;
        int runs = 0;
        int failed = 0;
        Spread days;
        // All kills of completed days over all completed days.
        double killsPerDay = 0.0;
    };

    struct FailedRun {
        std::string character;
        std::string startWeapon;
        uint64_t seed = 0;
        std::string why;
    };

    // Characters and weapons keep the order in which their runs first appear. Bosses are counted from
    // the character runs and sorted by name.
    BalanceModel(const std::vector<RunResult>& characterRuns, const std::vector<RunResult>& weaponRuns);

    const std::vector<CharacterRow>& characters() const { return characters_; }
    const std::vector<BossRow>& bosses() const { return bosses_; }
    const std::vector<WeaponRow>& weapons() const { return weapons_; }
    const std::vector<FailedRun>& failures() const { return failures_; }
    // The latest day any run started (at least 1): the width of the survival and kill charts.
    int lastDay() const { return lastDay_; }

    // Quartiles by linear interpolation between the sorted values; all zero for no values.
    static Spread SpreadOf(std::vector<double> values);

private:
    void AddCharacter(const std::vector<RunResult>& runs, const std::string& character);
    void AddWeapon(const std::vector<RunResult>& runs, const std::string& weapon);
    void AddBosses(const std::vector<RunResult>& runs);
    void AddFailures(const std::vector<RunResult>& runs);

    std::vector<CharacterRow> characters_;
    std::vector<BossRow> bosses_;
    std::vector<WeaponRow> weapons_;
    std::vector<FailedRun> failures_;
    int lastDay_ = 1;
};
