#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How one MIDI channel of a score is set up before its notes play.
struct MusicChannel {
    static constexpr int DRUM_CHANNEL = 9;

    int channel = 0;
    // General MIDI program; for the drum channel the kit (0 standard, 8 room, 16 power, 25 TR 808, ...).
    int program = 0;
    bool drums = false;
    int volume = 100;
    // 0 hard left, 64 centre, 127 hard right.
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

// A note starting (velocity 1..127) or ending (velocity 0) at a frame of 1/44100 s from the score's start.
struct MusicEvent {
    int32_t frame = 0;
    int channel = 0;
    int key = 60;
    int velocity = 0;
};

// A piece of music as timed note events, ready for a synthesiser to play from any position. Immutable
// once made, so the mixing thread may read it while the main thread holds it.
class MusicScore {
public:
    // Events are put in time order, a note's end before another's start on the same frame, so a note
    // repeated without a gap sounds again. Events past `frames` are dropped.
    MusicScore(std::vector<MusicChannel> channels, std::vector<MusicEvent> events, int32_t frames);

    const std::vector<MusicChannel>& channels() const { return channels_; }
    const std::vector<MusicEvent>& events() const { return events_; }
    int32_t frames() const { return frames_; }

    // The index of the first event at or after `frame`.
    size_t FirstEventFrom(double frame) const;

private:
    std::vector<MusicChannel> channels_;
    std::vector<MusicEvent> events_;
    int32_t frames_ = 0;
};
