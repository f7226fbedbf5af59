#pragma once

#include "weapons/MeleWeapon.h"

class Template;

// A hammer whose every fourth attack is no swing: it is raised overhead and calls lightning down on
// everything near the player, each strike a critical hit.
class Mjolnir : public MeleWeapon {
public:
    // Normal attacks before each lightning call.
    static constexpr int SWEEPS_PER_SPECIAL = 3;
    // The lightning reaches this many times the weapon's range around the player.
    static constexpr float LIGHTNING_RANGE_FACTOR = 2.0f;
    // World units the hammer is lifted above the hand.
    static constexpr float RAISE_HEIGHT = 1.0f;
    static constexpr float RAISE_ANGLE = 90.0f;

    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void PerformAttack() override;
    void SpecialAttack() override;
    void OnDestroy() override;

    const Template* fxLightning = nullptr;
    int sweepCount = 0;

private:
    void CallLightning();

    Disposable specialEnd_;
};
