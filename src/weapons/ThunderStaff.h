#pragma once

#include "weapons/RangeWeapon.h"

class Template;

// A staff that fires no bullet: lightning strikes its target at once and leaps from it to everything
// standing close by, each at full damage, a line drawn along every leap.
class ThunderStaff : public RangeWeapon {
public:
    // The leaps reach this share of the weapon's range around the target.
    static constexpr float CHAIN_RANGE_FACTOR = 0.75f;

    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void Shot() override;

    const Template* lightningPrf = nullptr;

private:
    // Strikes the object and draws a line to it when something there was struck.
    void StrikeFrom(const Vector3& from, GameObject& struck, DamageSource source);
};
