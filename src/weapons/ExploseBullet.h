#pragma once

#include <vector>

#include "weapons/WeaponBullet.h"

// A projectile that blows up at its first hit or where its flight ends: everything inside the blast
// takes the bullet's damage (never critical) and then its weapon's on-hit effects.
class ExploseBullet : public WeaponBullet {
public:
    // Strikes reach half of the blast's diameter.
    static constexpr float STRIKE_RADIUS_SHARE = 0.5f;

    // The blast's effect at the diameter of the strike.
    void PlayFx(const Vector3& position) override;
    void Hit(FoodCan& can) override;
    void Hit(Enemy& enemy) override;
    void OnMaxDistance() override { Explose(); }
    virtual void Explose();

private:
    // Reused by every blast so that exploding allocates nothing once warm.
    std::vector<Enemy*> struck_;
};
