#pragma once

#include "weapons/RangeWeapon.h"

// A wand whose shot along the fire point comes with BulletNumb - 1 more bullets, each off in a random
// direction.
class FairyWand : public RangeWeapon {
public:
    void Shot() override;
};
