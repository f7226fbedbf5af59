#pragma once

#include "weapons/WeaponBullet.h"

// A projectile that flies back to the player once its outward flight is over, hitting on both ways.
class BoomerangBullet : public WeaponBullet {
public:
    // Heads for where the player is now, at the outward speed, and goes back to the pool there.
    void OnMaxDistance() override;
};
