/*
 * Turns run results and the balance model into six CSV texts and writes them to one folder. Each
 * table builder starts from a header line and appends one formatted line per row, so the header
 * and the format string have to keep the same column order. Names and messages from the data pass
 * through Field, while numbers go in as they are. Write builds all the texts before it opens a
 * file and pairs them with FILES by position.
 */
#include "app/ReportCsv.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace {
// Fills five columns through a single placeholder, with no comma at either end. That is how the
// seven placeholders in Characters produce its eleven columns.
std::string Spread(const BalanceModel::Spread& s) {
    return fmt::format("{},{},{},{},{}", s.min, s.q1, s.median, s.q3, s.max);
}

// The study name goes in without Field, so it must hold no comma, quote or line break.
void AddRuns(std::string& csv, const char* study, const std::vector<RunResult>& runs) {
    for (const RunResult& run : runs) {
        int killed = 0;
        for (const RunResult::BossMet& boss : run.bosses) killed += boss.killed ? 1 : 0;
        csv.append(fmt::format("{},{},{},{},{},{},{},{},{},{},{:.3f},{}\n", study,
                               ReportCsv::Field(run.character), run.seed, ReportCsv::Field(run.startWeapon),
                               ReportCsv::Field(run.result), run.daysSurvived, run.DaysStarted(), run.kills,
                               run.bosses.size(), killed, run.wallSeconds, ReportCsv::Field(run.failure)));
    }
}
}  // namespace

std::string ReportCsv::Field(std::string_view text) {
    // An empty text has nothing to quote and gives an empty column.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // The extra quote goes in just before the character itself: say "a", b becomes "say ""a"",
        // b".
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted.append("\"");
}

std::string ReportCsv::Runs(const std::vector<RunResult>& characterRuns,
                            const std::vector<RunResult>& weaponRuns) {
    std::string csv =
        "study,character,seed,start_weapon,result,days_survived,days_started,kills,bosses_met,bosses_killed,"
        "wall_seconds,failure\n";
    // Both sets share one table, and only the study column tells their rows apart.
    AddRuns(csv, "character", characterRuns);
    AddRuns(csv, "weapon", weaponRuns);
    return csv;
}

std::string ReportCsv::Characters(const BalanceModel& model) {
    std::string csv =
        "character,start_weapon,runs,failed,alive_at_cap,days_min,days_q1,days_median,days_q3,days_max,mean_"
        "kills\n";
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        csv.append(fmt::format("{},{},{},{},{},{},{}\n", Field(c.character), Field(c.startWeapon), c.runs,
                               c.failed, c.capped, Spread(c.days), c.meanKills));
    }
    return csv;
}

std::string ReportCsv::Survival(const BalanceModel& model) {
    std::string csv = "character,day,share_alive\n";
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        // Index 0 is day 1. A character with no survival values gets no line at all.
        for (size_t d = 0; d < c.survival.size(); ++d) {
            csv.append(fmt::format("{},{},{}\n", Field(c.character), d + 1, c.survival[d]));
        }
    }
    return csv;
}

std::string ReportCsv::KillsPerDay(const BalanceModel& model) {
    std::string csv = "character,day,mean_kills,runs_completed\n";
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        for (size_t d = 0; d < c.killsPerDay.size(); ++d) {
            // completedBy is read at the index of killsPerDay, so it must be at least as long.
            csv.append(
                fmt::format("{},{},{},{}\n", Field(c.character), d + 1, c.killsPerDay[d], c.completedBy[d]));
        }
    }
    return csv;
}

std::string ReportCsv::Bosses(const BalanceModel& model) {
    std::string csv = "boss,met,killed,kill_rate\n";
    for (const BalanceModel::BossRow& b : model.bosses()) {
        csv.append(fmt::format("{},{},{},{}\n", Field(b.boss), b.met, b.killed, b.KillRate()));
    }
    return csv;
}

std::string ReportCsv::Weapons(const BalanceModel& model) {
    std::string csv = "weapon,runs,failed,days_min,days_q1,days_median,days_q3,days_max,kills_per_day\n";
    for (const BalanceModel::WeaponRow& w : model.weapons()) {
        csv.append(fmt::format("{},{},{},{},{}\n", Field(w.weapon), w.runs, w.failed, Spread(w.days),
                               w.killsPerDay));
    }
    return csv;
}

bool ReportCsv::Write(const std::string& dir, const BalanceModel& model,
                      const std::vector<RunResult>& characterRuns, const std::vector<RunResult>& weaponRuns,
                      std::string& error) {
    // Must stay in the order of FILES, since the loop below matches text and name by index alone.
    const std::string texts[] = {Runs(characterRuns, weaponRuns),
                                 Characters(model),
                                 Survival(model),
                                 KillsPerDay(model),
                                 Bosses(model),
                                 Weapons(model)};
    for (size_t i = 0; i < std::size(FILES); ++i) {
        const std::string path = (std::filesystem::path(dir) / FILES[i]).string();
        std::ofstream out(path, std::ios::trunc);
        out << texts[i];
        // Pushes the buffered text out before the check; otherwise a failed write would surface
        // only in the destructor, where it goes unreported. A file that could not be opened fails
        // the same check. Files written earlier in the loop stay in place.
        out.flush();
        if (!out) {
            error = std::string("cannot write ").append(path);
            return false;
        }
    }
    return true;
}
