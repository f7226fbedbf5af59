#pragma once

#include <filesystem>
#include <string>

#include "screens/IReplayShelf.h"

class SessionRecorder;

// Saves the recorded session into the data directory's replays folder under a name made of the
// date, the time and the seed, keeping the newest KEPT_REPLAYS of its own; in playback (no recorder) it saves
// nothing, so a replay never writes into the data directory.
class ReplayShelf : public IReplayShelf {
public:
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".mrvreplay";
    static constexpr const char* PREFIX = "run-";
    static constexpr size_t KEPT_REPLAYS = 10;

    ReplayShelf(SessionRecorder* recorder, std::filesystem::path dataDirectory, uint64_t seed)
        : recorder_(recorder), folder_(std::move(dataDirectory) / FOLDER), seed_(seed) {}

    Saved SaveReplay() override;

private:
    std::filesystem::path FreshName() const;
    void Prune() const;

    SessionRecorder* recorder_ = nullptr;
    std::filesystem::path folder_;
    uint64_t seed_ = 0;
};
