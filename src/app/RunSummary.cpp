/*
 * Formats the closing line of a run as key=value pairs and supplies the result names and the day
 * count, which RunJournal uses too. Line reads StatsController and SkillController without a null
 * test, so it has to be called while both exist.
 */
#include "app/RunSummary.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/EnumInfo.h"
#include "data/EIdChar.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"

const char* RunSummary::ResultName(AutoplayBot::Outcome outcome) {
    switch (outcome) {
        case AutoplayBot::Outcome::Died:
            return "died";
        case AutoplayBot::Outcome::DayLimit:
            return "day-limit";
        case AutoplayBot::Outcome::Tutorial:
            return "tutorial";
    }
    // Reached only by a value outside the enumerators handled above.
    return "unknown";
}

int RunSummary::DaysSurvived(const StatsController& stats) {
    // The day the run ended on does not count: lastWave 4 gives 3, and lastWave 0 gives 0 instead
    // of -1.
    return std::max(0, stats.lastWave - 1);
}

std::string RunSummary::Line(AutoplayBot::Outcome outcome, unsigned long long seed, double wallSeconds) {
    StatsController* stats = StatsController::Instance();
    // Without run data the character comes from the player's own record, which needs a live
    // Player.
    EIdChar character = stats->ingameData != nullptr ? stats->ingameData->characterId
                                                      : Player::Instance()->PLayerData().currentChar;
    return fmt::format(
        "run-summary character={} seed={} result={} days_survived={} kills={} bosses_killed={} "
        "hero_pieces={} coins={} level={} frames={} sim_seconds={:.1f} wall_seconds={:.3f}",
        EnumName(character), seed, ResultName(outcome), DaysSurvived(*stats), stats->CurrentKill(),
        stats->CurrentBossKill(), stats->lastPiece, stats->CurrentCoin(),
        SkillController::Instance()->CurrentLevel(), Time::frameCount(), Time::time(), wallSeconds);
}
