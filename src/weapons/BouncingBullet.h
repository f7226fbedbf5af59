#pragma once

#include <cstdint>

#include "weapons/WeaponBullet.h"

// A projectile that jumps on from every target it hits in a new random direction, until it has hit as
// many targets as its weapon's EffectHit; piercing plays no part.
class BouncingBullet : public WeaponBullet {
public:
    void InitBullet(RangeWeapon* weapon, bool crit) override;
    void Hit(FoodCan& can) override;
    void Hit(Enemy& enemy) override;

    // Hits left, counting down.
    int32_t totalBounce = 0;

private:
    void StopFlight();
    // Flies on for a full flight distance from where it is, or goes back to the pool after its last hit.
    void Bounce();
};
