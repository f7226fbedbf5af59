/*
 * Works out whether a component is live from its own state and its object's, and calls OnEnable or
 * OnDisable when the answer changes.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

Scene& Component::scene() const { return owner_->scene(); }

Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshLive();
}

void Component::RefreshLive() {
    bool shouldLive = awoken_ && enabled_ && owner_->activeInHierarchy() && !owner_->destroyed();
    if (shouldLive == live_) return;
    // Set before the callbacks, so that code they run already sees the new state.
    live_ = shouldLive;
    if (live_) {
        OnEnable();
    } else {
        owner_->scene().engine().scheduler().StopRoutines(*this);
        OnDisable();
    }
}
