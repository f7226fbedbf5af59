#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/DisposableGroup.h"

// Base of every short-lived object of a run: taken from and returned to ObjectPooler, never
// destroyed while the run lasts.
class PoolingObject : public Behaviour {
public:
    std::string poolingKey;
    // Parked (enabled, under the pooler) instead of disabled when returned.
    bool dontNeedDespawn = false;

    // Everything timed the object started while alive. A disposed group revives on first use, so
    // late additions never leak into the next hand-out.
    DisposableGroup& disposable();

    virtual void OnSpawn() {}
    // Overrides do their own clean-up first and end by calling this.
    virtual void Despawn();
    void OnDisable() override;

    bool inPool() const { return inPool_; }

private:
    friend class ObjectPooler;
    void StopTimedWork();

    DisposableGroup disposable_;
    bool inPool_ = false;
    // Position in the pool's active list, for removal in constant time.
    size_t activeSlot_ = 0;
};
