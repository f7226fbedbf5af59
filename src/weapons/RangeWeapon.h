#pragma once

#include "platform/Vector3.h"
#include "weapons/Weapon.h"

class Template;
class Transform;
class WeaponBullet;

// A weapon that fires pooled projectiles: a straight shot from the fire point with a small recoil, or
// a throw that swings the arm back and releases the projectile as it comes forward.
class RangeWeapon : public Weapon {
public:
    static constexpr float RECOIL_ANGLE = 10.0f;
    static constexpr float RECOIL_TIME = 0.1f;
    // Degrees the arm swings back before a throw.
    static constexpr float THROW_WINDUP = 120.0f;

    void PerformAttack() override;
    virtual void Shot();
    virtual void Throw();
    virtual void SpecialAttack() {}
    // A bullet from the pool at the fire point, flying along direction.
    virtual WeaponBullet* ShotBullet(bool isCrit, const Vector3& direction);
    // Along the fire point's right axis.
    virtual WeaponBullet* ShotBullet(bool isCrit);
    virtual void PlayFx() {}

    Transform* firePos = nullptr;
    const Template* bulletPref = nullptr;
    float bulletSpeed = 0.0f;

protected:
    // A bullet taken from the pool at the fire point, not launched yet.
    WeaponBullet* TakeBullet() const;
    // Whether the hand points to the right half of the screen.
    bool HandPointsRight() const;
    // The small kick of the hand after a shot; the attack ends when it is over.
    void Recoil();
};
