/*
 * Forwards chained calls to a tween that may already be over. Each setter asks the scheduler for
 * the tween by index and generation, changes it if it is still there, and returns a copy of the
 * handle for the next call. The scheduler is held as a bare pointer, so it must outlive the
 * handles in use and the Disposables made from them.
 */
#include "platform/TweenHandle.h"

#include <utility>

#include "platform/Scheduler.h"
#include "platform/Tween.h"

Tween* TweenHandle::Find() const {
    return scheduler_ == nullptr ? nullptr : scheduler_->FindTween(index_, generation_);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = Find()) tween->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (Tween* tween = Find()) tween->SetEase(curve);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* tween = Find()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
    if (Tween* tween = Find()) tween->SetMode(realTime ? TimeMode::Real : TimeMode::Scaled);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* tween = Find()) tween->SetDelay(seconds);
    return *this;
}

// Tween reads the flag only when it starts, so a later call changes nothing.
TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    if (Tween* tween = Find()) tween->SetSpeedBased(speedBased);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (Tween* tween = Find()) {
        // The key must be set first: IndexTween is given only the slot and has to find the new key
        // in the tween.
        tween->SetKey(target);
        scheduler_->IndexTween(index_);
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(const GameObject& owner) const {
    if (Tween* tween = Find()) {
        tween->SetLink(owner);
        scheduler_->IndexLink(index_);
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (Tween* tween = Find()) tween->SetOnUpdate(std::move(fn));
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (Tween* tween = Find()) tween->SetOnComplete(std::move(fn));
    return *this;
}

bool TweenHandle::IsActive() const {
    return Find() != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    if (scheduler_ != nullptr) scheduler_->KillTween(index_, generation_, complete);
}

TweenHandle::operator Disposable() const {
    if (scheduler_ == nullptr) return {};
    // Copies the three members instead of capturing this, since the Disposable may outlive the
    // handle.
    return Disposable([scheduler = scheduler_, index = index_, generation = generation_] {
        scheduler->KillTween(index, generation, false);
    });
}
