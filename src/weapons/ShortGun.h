#pragma once

#include "weapons/GunWeapon.h"

// A gun that fires BulletNumb pellets at once, each turned off the aim by its own random whole number
// of degrees.
class ShortGun : public GunWeapon {
public:
    // Pellets leave between this many degrees below the aim and one degree short of as many above.
    static constexpr int SPREAD = 30;

    void Shot() override;
};
