#pragma once

#include "weapons/MeleWeapon.h"

// Needles that slow every enemy they hit by the weapon's EffectHit percent.
class Acupuncture : public MeleWeapon {
public:
    void OnHit(Enemy& target) override;
};
