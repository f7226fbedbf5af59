#pragma once

#include <cstdint>

// A pickup lying in the arena, as the pooler keeps it on its lists: driven every frame, sent to the
// player when a day ends, and, for a coin, the one that takes the value of coins beyond the cap.
class Pickup {
public:
    virtual void OnUpdate(float t) = 0;
    // Starts the flight to the player.
    virtual void Recevied(bool fly) = 0;
    virtual void AddValue(int32_t amount) = 0;

protected:
    Pickup() = default;
    ~Pickup() = default;
};
