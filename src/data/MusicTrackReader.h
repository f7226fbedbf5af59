#pragma once

#include <memory>

#include "data/JsonValue.h"
#include "platform/MusicScore.h"

// Reads one track of assets/music (see docs/music-format.md) and turns its arrangement into a score.
// Returns null once a problem has been reported through the value's file.
class MusicTrackReader {
public:
    static constexpr float MIN_TEMPO = 30.0f;
    static constexpr float MAX_TEMPO = 300.0f;
    static constexpr float MAX_SECONDS = 600.0f;
    static constexpr float MAX_SWING = 0.5f;
    static constexpr int MAX_TRANSPOSE = 24;

    static std::shared_ptr<const MusicScore> Read(const JsonValue& root);
};
