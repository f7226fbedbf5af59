#pragma once

#include "weapons/MeleWeapon.h"

// A burning club: whatever it hits catches fire for the weapon's damage.
class Torch : public MeleWeapon {
public:
    void OnHit(Enemy& target) override;
    void OnHit(FoodCan& can) override;
};
