/*
 * Cleans and orders the note events once, in the constructor, so a playback position can later be
 * found by binary search.
 */
#include "platform/MusicScore.h"

#include <algorithm>
#include <utility>

MusicScore::MusicScore(std::vector<MusicChannel> channels, std::vector<MusicEvent> events, int32_t frames)
    : channels_(std::move(channels)), events_(std::move(events)), frames_(std::max(frames, 0)) {
    std::erase_if(events_, [this](const MusicEvent& e) { return e.frame < 0 || e.frame > frames_; });
    std::stable_sort(events_.begin(), events_.end(), [](const MusicEvent& a, const MusicEvent& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return a.velocity == 0 && b.velocity != 0;
    });
}

// With events at frames 0, 100, 100 and 200, frame 100 gives index 1, 100.5 gives 3, and 201 gives
// 4, the size of the list.
size_t MusicScore::FirstEventFrom(double frame) const {
    const auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                        [](const MusicEvent& e, double f) { return e.frame < f; });
    return static_cast<size_t>(first - events_.begin());
}
