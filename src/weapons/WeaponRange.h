#pragma once

#include <array>
#include <cstdint>

#include "platform/Behaviour.h"

class Collider2D;
class GameObject;

// A weapon's target search: the enemy nearest to this probe within Range world units. The probe rides
// with the player at its weapon's mount point.
class WeaponRange : public Behaviour {
public:
    // Colliders read per ring. Rings one world unit wide hold far fewer enemies than this even in the
    // thickest crowd; should one overflow, the nearest of those read is taken.
    static constexpr int RING_CAPACITY = 64;

    void Awake() override;
    void InitRange(float range) { Range = range; }
    // Null when no enemy collider overlaps the circle.
    GameObject* GetTarget();

    float Range = 0.0f;

private:
    uint32_t enemyMask_ = 0;
    std::array<Collider2D*, RING_CAPACITY> found_{};
};
