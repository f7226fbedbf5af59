#pragma once

#include "platform/Engine.h"
#include "platform/Vector3.h"

// Who collects the pickups: where they fly, how near they must come to be drawn in, and whether they
// may be taken now. The player, above the arena, serves it.
class PickupCollector {
public:
    static PickupCollector* Instance() { return Engine::Current<PickupCollector>(); }

    virtual Vector3 CollectPosition() const = 0;
    virtual float AbsorbRange() const = 0;
    // A dying collector takes nothing: what reaches it waits.
    virtual bool CanCollect() const = 0;

protected:
    PickupCollector() = default;
    ~PickupCollector() = default;
};
