#pragma once

#include <optional>

#include "app/ReplayLog.h"

class Engine;

// Decides when a session checks its world, the same way while recording and in playback: at the end
// of the frame in which a day starts, and at a pulse every PULSE_FRAMES frames between them.
class WorldChecks {
public:
    static constexpr int PULSE_FRAMES = 30;

    std::optional<ReplayLog::Check> AtFrameEnd(Engine& engine);

private:
    int lastDay_ = 0;
};
