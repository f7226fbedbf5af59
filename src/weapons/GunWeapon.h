#pragma once

#include "weapons/RangeWeapon.h"

class Template;

// A ranged weapon with a muzzle flash that holds fire while the player's guns reload.
class GunWeapon : public RangeWeapon {
public:
    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    bool CannotAttack() const override;
    void PlayFx() override;

    const Template* gunFx = nullptr;
    float fxScale = 1.0f;
};
