#pragma once

#include <cstdint>

// The frame clock. The engine advances it at the start of each frame; game code reads it through
// the static accessors, which refer to the running engine's clock.
class Time {
public:
    static float deltaTime() { return current_->deltaTime_; }
    static float unscaledDeltaTime() { return current_->unscaledDeltaTime_; }
    static float timeScale() { return current_->timeScale_; }
    static void SetTimeScale(float scale) { current_->timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return current_->frameCount_; }
    static double time() { return current_->time_; }
    static double realtimeSinceStartup() { return current_->realtime_; }
    static float fixedDeltaTime() { return FIXED_STEP; }

    static constexpr float FIXED_STEP = 1.0f / 50.0f;

    Time();
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    void BeginFrame(float realDelta);

private:
    static Time* current_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    double time_ = 0.0;
    double realtime_ = 0.0;
    Time* previous_ = nullptr;
};
