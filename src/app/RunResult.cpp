/*
 * Converts a RunResult to JSON and back under one set of member names, which ToJson and FromJson
 * must keep the same. Reading goes member by member and stops at the first problem, leaving a text
 * that says what was wrong. The failure text takes no part in either direction.
 */
#include "app/RunResult.h"

#include <utility>

namespace {
// The lookup comes first so that an absent member and a mistyped one get different messages. get
// throws on a value it cannot convert, such as text for a number, and the catch turns that into a
// false return.
template <class T>
bool Read(const nlohmann::json& json, const char* name, T& out, std::string& problem) {
    const auto found = json.find(name);
    if (found == json.end()) {
        problem = std::string("missing member \"").append(name).append("\"");
        return false;
    }
    try {
        out = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        problem = std::string("member \"").append(name).append("\" has the wrong type");
        return false;
    }
    return true;
}

// Entries are appended, so out should come in empty; those read before a bad one stay in it.
bool ReadBosses(const nlohmann::json& json, std::vector<RunResult::BossMet>& out, std::string& problem) {
    const auto found = json.find("bosses");
    if (found == json.end() || !found->is_array()) {
        problem = "member \"bosses\" is missing or not a list";
        return false;
    }
    for (const nlohmann::json& entry : *found) {
        RunResult::BossMet boss;
        if (!entry.is_object() || !Read(entry, "boss", boss.boss, problem) ||
            !Read(entry, "day", boss.day, problem) || !Read(entry, "killed", boss.killed, problem)) {
            // An entry that is no object skips the Read calls, so no message has been set yet.
            // This relies on problem being empty when the function is entered.
            if (problem.empty()) problem = "an entry of \"bosses\" is not an object";
            return false;
        }
        out.push_back(std::move(boss));
    }
    return true;
}
}  // namespace

nlohmann::json ToJson(const RunResult& run) {
    // Starting from an explicit array makes a run without bosses write [] and not null, which
    // ReadBosses would refuse.
    nlohmann::json bosses = nlohmann::json::array();
    for (const RunResult::BossMet& boss : run.bosses) {
        bosses.push_back({{"boss", boss.boss}, {"day", boss.day}, {"killed", boss.killed}});
    }
    return {{"character", run.character},        {"seed", run.seed},
            {"start_weapon", run.startWeapon},   {"result", run.result},
            {"days_survived", run.daysSurvived}, {"kills", run.kills},
            {"day_kills", run.dayKills},         {"bosses", std::move(bosses)},
            {"wall_seconds", run.wallSeconds}};
}

bool FromJson(const nlohmann::json& json, RunResult& run, std::string& problem) {
    if (!json.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // The chain stops at the first failed member, so run can be partly filled after a false
    // return.
    return Read(json, "character", run.character, problem) && Read(json, "seed", run.seed, problem) &&
           Read(json, "start_weapon", run.startWeapon, problem) &&
           Read(json, "result", run.result, problem) &&
           Read(json, "days_survived", run.daysSurvived, problem) &&
           Read(json, "kills", run.kills, problem) && Read(json, "day_kills", run.dayKills, problem) &&
           ReadBosses(json, run.bosses, problem) && Read(json, "wall_seconds", run.wallSeconds, problem);
}
