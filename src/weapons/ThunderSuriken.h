#pragma once

#include <vector>

#include "platform/Ref.h"
#include "weapons/RangeWeapon.h"

class Template;

// A throwing star that calls lightning: a short while after each hit, the enemy or food can it hit is
// struck again for the weapon's damage if it is still standing. The follow-up is never critical.
class ThunderSuriken : public RangeWeapon {
public:
    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void Update() override;
    void OnHit(Enemy& target) override;
    void OnHit(FoodCan& can) override;
    void Strike(Enemy& target);
    void Strike(FoodCan& can);

    float delayStrike = 0.5f;
    const Template* fxStrike = nullptr;
    float scaleFx = 1.0f;

private:
    struct PendingStrike {
        Ref<Enemy> enemy;
        Ref<FoodCan> can;
        float left = 0.0f;
    };

    void LandDueStrikes(float deltaTime);
    void Land(const PendingStrike& strike);
    void ShowStrike(const Vector3& position);

    // Counted down by the weapon's own frame step, so they end with the weapon; the list keeps its
    // room, so hits allocate nothing once it has grown to the busiest moment.
    std::vector<PendingStrike> pending_;
};
