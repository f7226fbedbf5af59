#pragma once

#include <cstdint>

#include "platform/Engine.h"
#include "platform/Vector3.h"

class IngameObject;

// Where the arena's rewards go: coins scattered from a broken food can, and pickups that reached the
// player. The run manager, above the arena, receives them.
class ArenaRewards {
public:
    static ArenaRewards* Instance() { return Engine::Current<ArenaRewards>(); }

    virtual void DropCoin(const Vector3& position, int32_t count) = 0;
    virtual void ReceiveItem(IngameObject* pickup) = 0;

protected:
    ArenaRewards() = default;
    ~ArenaRewards() = default;
};
