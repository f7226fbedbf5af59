#include "app/WorldChecks.h"

#include "app/WorldChecksum.h"
#include "platform/Engine.h"
#include "stats/StatsController.h"

std::optional<ReplayLog::Check> WorldChecks::AtFrameEnd(Engine& engine) {
    const StatsController* stats = StatsController::Instance();
    const int day = stats != nullptr ? stats->CurrentWave() : 0;
    const int64_t frame = Time::frameCount();
    // A new run's record reads 0 between runs, so the first day of the next run counts as a start.
    const bool dayStarted = day != lastDay_ && day != 0;
    lastDay_ = day;
    if (dayStarted)
        return ReplayLog::Check{frame, day, ReplayLog::CheckKind::DayStart, WorldChecksum::DayStart(engine)};
    if (frame % PULSE_FRAMES != 0) return std::nullopt;
    return ReplayLog::Check{frame, day, ReplayLog::CheckKind::Pulse, WorldChecksum::Pulse(engine)};
}
