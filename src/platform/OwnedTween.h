#pragma once

#include <cstdint>

#include "platform/Tween.h"

class Scheduler;

// A tween its owner keeps instead of the scheduler's pool, for an effect an object plays again and
// again (an enemy's hit-point band on every hit). The scheduler steps it after its pooled tweens and
// by their rules: it first moves in the frame after Run, with the frame's scaled or real time, and a
// finishing step updates, then completes. Starting one takes no pool record and no index entry, since
// nothing but its owner ever stops it; destroying it stops it.
class OwnedTween {
public:
    OwnedTween() = default;
    OwnedTween(const OwnedTween&) = delete;
    OwnedTween& operator=(const OwnedTween&) = delete;
    ~OwnedTween() { Stop(); }

    // Set up while stopped, then Run. A completion may run other tweens but must not set up its own.
    Tween& tween() { return tween_; }
    const Tween& tween() const { return tween_; }
    // Runs again from the start if it was running.
    void Run(Scheduler& scheduler);
    // Leaves the target where it is, without completing.
    void Stop();
    bool running() const { return scheduler_ != nullptr; }

private:
    friend class Scheduler;

    Tween tween_;
    Scheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
};
