#pragma once

#include "weapons/GunWeapon.h"

class Template;

// A gun whose bullets shock: the enemy hit is slowed, and the shock leaps to every enemy near it for
// half the damage, slowing them and bringing the weapon's on-hit effects.
class Taser_Gun : public GunWeapon {
public:
    // The shock reaches this share of the weapon's range around the enemy hit.
    static constexpr float CHAIN_RANGE_FACTOR = 0.5f;
    static constexpr float CHAIN_DAMAGE_SHARE = 0.5f;

    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void OnHit(Enemy& target) override;

    const Template* lightningPrf = nullptr;

private:
    // The shock on one object near the enemy hit; false when nothing there took it.
    bool Shock(GameObject& struck);
};
