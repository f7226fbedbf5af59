#include "platform/Timer.h"

#include <algorithm>
#include <utility>

void Timer::StartSeconds(Kind kind, float seconds, TimeMode mode, std::function<void()> callback) {
    callback_ = std::move(callback);
    kind_ = kind;
    mode_ = mode;
    interval_ = std::max(0.0f, seconds);
    remaining_ = interval_;
}

void Timer::StartFrames(int frames, std::function<void()> callback) {
    callback_ = std::move(callback);
    kind_ = Kind::Frames;
    frames_ = std::max(1, frames);
    framesLeft_ = frames_;
}

bool Timer::Step(float scaledDelta, float realDelta) {
    if (kind_ == Kind::Frames) return --framesLeft_ <= 0;
    remaining_ -= mode_ == TimeMode::Real ? realDelta : scaledDelta;
    return remaining_ <= TIME_TOLERANCE;
}

void Timer::Rearm() {
    if (kind_ == Kind::Frames) {
        framesLeft_ = frames_;
        return;
    }
    // The overshoot carries into the next period to keep the phase; after a stall longer than a period the
    // timer fires once and starts afresh instead of firing once per lost period.
    remaining_ += interval_;
    if (remaining_ <= TIME_TOLERANCE) remaining_ = interval_;
}
