#pragma once

#include "weapons/MeleWeapon.h"

class Template;
class TimerBombBullet;

// A melee weapon that deals no damage by contact: the first living enemy or food can it touches in an
// attack gets a ticking bomb planted on it.
class TimerBomb : public MeleWeapon {
public:
    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void PerformAttack() override;
    // Also called for every enemy a bomb's blast strikes, so a blast can plant the bomb of an attack
    // that has not planted one yet. No on-hit effects either way.
    void OnHit(Enemy& target) override;
    void OnHit(FoodCan& can) override;

    const Template* timerBombBullet = nullptr;
    bool firstHit = false;

private:
    TimerBombBullet* PlantBomb(const Vector3& position);
};
