#pragma once

#include <cstdint>

#include "platform/Behaviour.h"

class GameObject;

// The player's once-a-second look for the nearest enemy, in rings of whole world units.
class TankRange : public Behaviour {
public:
    static constexpr float DEFAULT_MAX_RANGE_CHECK = 5.0f;

    void Awake() override;
    // The enemy found by the first ring that touches one; null when none is within MaxRangeCheck.
    GameObject* GetTarget() const;

    float MaxRangeCheck = DEFAULT_MAX_RANGE_CHECK;

private:
    uint32_t enemyMask_ = 0;
};
