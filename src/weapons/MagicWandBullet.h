#pragma once

#include "weapons/WeaponBullet.h"

// A bolt that sets what it hits burning with its own damage before the hit lands.
class MagicWandBullet : public WeaponBullet {
public:
    void Hit(FoodCan& can) override;
    void Hit(Enemy& enemy) override;
};
