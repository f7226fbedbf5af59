#pragma once

#include <cstdint>
#include <string>

#include "core/DamageSource.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "services/PoolingObject.h"

class Collider2D;
class Enemy;
class FoodCan;
class RangeWeapon;
class Weapon;
class Scene;
class Template;
class TrailRenderer;
struct WeaponLook;

// The base projectile: flies straight at a fixed speed for one and a half times its weapon's range,
// hits enemies and food cans, and goes back to the pool after its last pierce. Its damage is fixed
// when it is fired.
class WeaponBullet : public PoolingObject {
public:
    // Flight distance in multiples of the weapon's world range.
    static constexpr float FLIGHT_RANGE_FACTOR = 1.5f;
    // A spinning bullet turns this many degrees per second.
    static constexpr float SPIN_SPEED = 720.0f;

    virtual float BulletDamage() const { return bulletDamage; }
    virtual float BulletSpeed() const { return bulletSpeed; }
    virtual float MaxDistance() const { return maxDistance; }
    // Takes the template settings of its kind when the projectile's template is built.
    virtual void ApplyLook(const WeaponLook& look, const Scene& scene);
    virtual void InitBullet(RangeWeapon* weapon, bool crit);
    void OnTriggerEnter2D(Collider2D& other) override;
    virtual void PlayFx(const Vector3& position);
    virtual void Hit(FoodCan& can);
    virtual void Hit(Enemy& enemy);
    virtual void ShotBullet();
    virtual void OnMaxDistance() { Despawn(); }
    void Despawn() override;

    // The diameter of the blasts and fires of its weapon, in world units.
    float ExploseRange() const;

    TrailRenderer* trail = nullptr;
    bool rotate = false;
    const Template* hitFx = nullptr;
    float fxScale = 1.0f;
    std::string hitSfx;
    bool piercingAll = false;
    int32_t piercingCount = 0;
    float pushBackForce = 0.0f;
    float bulletDamage = 0.0f;
    // Taken from the weapon at launch: the bullet counts for its row even after the weapon is gone.
    DamageSource damageSource;
    float bulletSpeed = 0.0f;
    float maxDistance = 0.0f;
    bool isCrit = false;
    bool IsInitilize = false;
    Ref<Weapon> parentWeapon;

protected:
    // The launch values taken from the weapon that releases the projectile.
    void TakeValues(Weapon& weapon, float damage, float speed, float distance);
    // Live from now on, every hit critical or none, and on its way.
    void Launch(bool crit);
    // One hit without the piercing rule: the weapon's on-hit effects, the hit effect and the damage.
    void ApplyHit(Enemy& enemy);
    void ApplyHit(FoodCan& can);
    // Counts one hit down; the bullet goes back to the pool once it has none left.
    void UsePierce();
};
