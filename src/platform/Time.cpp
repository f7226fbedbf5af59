/*
 * Advances scaled and real time once per frame; a new clock becomes the current one until its
 * destruction restores the previous.
 */
#include "platform/Time.h"

Time* Time::current_ = nullptr;

Time::Time() : previous_(current_) { current_ = this; }

Time::~Time() {
    if (current_ == this) current_ = previous_;
}

void Time::BeginFrame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    realtime_ += realDelta;
    ++frameCount_;
}
