#pragma once

#include <cstdint>
#include <functional>

#include "platform/Disposable.h"
#include "platform/Ease.h"
#include "platform/LoopType.h"

class AnimationCurve;
class GameObject;
class Scheduler;
class Tween;

// A small value naming one tween (pool index and generation). The setters chain, configure the tween
// before its first frame, and do nothing once the tween is over, so a kept handle is always safe.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Scheduler* scheduler, uint32_t index, uint32_t generation)
        : scheduler_(scheduler), index_(index), generation_(generation) {}

    TweenHandle SetEase(Ease ease) const;
    // The curve is not copied and must outlive the tween.
    TweenHandle SetEase(const AnimationCurve& curve) const;
    TweenHandle SetEase(const AnimationCurve&& curve) const = delete;
    // -1 loops until killed.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    TweenHandle SetUpdate(bool realTime) const;
    TweenHandle SetDelay(float seconds) const;
    // The duration given at creation then counts as units per second.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    // The key KillTweens finds the tween by; transform and colour tweens start with their target.
    TweenHandle SetTarget(const void* target) const;
    // Ends the tween silently once owner is destroyed, e.g. when a value tween writes into its component.
    TweenHandle SetLink(const GameObject& owner) const;
    TweenHandle OnUpdate(std::function<void()> fn) const;
    TweenHandle OnComplete(std::function<void()> fn) const;

    bool IsActive() const;
    // With complete, the target jumps to its end state and OnComplete runs.
    void Kill(bool complete = false) const;
    // Disposing kills the tween without completing it.
    operator Disposable() const;  // NOLINT(google-explicit-constructor): handles join DisposableGroups as is

private:
    Tween* Find() const;

    Scheduler* scheduler_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};
