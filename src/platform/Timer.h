#pragma once

#include <cstdint>
#include <functional>

#include "platform/TimeMode.h"

// One pooled timer of the scheduler: once after a delay, repeating at an interval, or every N frames.
class Timer {
public:
    enum class Kind : uint8_t { Once, Repeat, Frames };

    void StartSeconds(Kind kind, float seconds, TimeMode mode, std::function<void()> callback);
    void StartFrames(int frames, std::function<void()> callback);
    // Counts one frame; true when the callback is due.
    bool Step(float scaledDelta, float realDelta);
    // Winds a repeating timer up for its next period.
    void Rearm();
    void Fire() { callback_(); }
    bool repeats() const { return kind_ != Kind::Once; }
    void Clear() { callback_ = nullptr; }

private:
    std::function<void()> callback_;
    double interval_ = 0.0;
    double remaining_ = 0.0;
    int frames_ = 1;
    int framesLeft_ = 1;
    Kind kind_ = Kind::Once;
    TimeMode mode_ = TimeMode::Scaled;
};
