/*
 * Carries a projectile from launch through its hits and back to the pool. InitBullet copies the
 * weapon's numbers, Launch makes the bullet live, and ShotBullet sets it moving with a tween.
 * Trigger contacts then go through Hit, which applies the effects and damage before counting a
 * pierce. The flight ends in Despawn, either at full distance or when the pierces run out.
 */
#include "weapons/WeaponBullet.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/RangeWeapon.h"
#include "weapons/WeaponLook.h"

namespace {

// The spin runs far longer than any flight; the bullet is back in the pool long before it ends.
constexpr float SPIN_TIME = 10.0f;

}  // namespace

void WeaponBullet::ApplyLook(const WeaponLook& look, const Scene& scene) {
    rotate = look.pref.rotate;
    piercingAll = look.pref.piercingAll;
    if (!look.pref.hitFx.empty()) hitFx = scene.FindTemplate(look.pref.hitFx);
    fxScale = look.pref.fxScale;
}

void WeaponBullet::InitBullet(RangeWeapon* weapon, bool crit) {
    parentWeapon = weapon;
    if (weapon != nullptr) {
        // A weapon with a world range of 4 sends its bullet 6 units. With a null weapon the values
        // set earlier stay in force.
        TakeValues(*weapon, weapon->Damage(), weapon->bulletSpeed, weapon->UnitRange() * FLIGHT_RANGE_FACTOR);
    }
    Launch(crit);
}

void WeaponBullet::TakeValues(Weapon& weapon, float damage, float speed, float distance) {
    parentWeapon = &weapon;
    bulletDamage = damage;
    bulletSpeed = speed;
    maxDistance = distance;
    pushBackForce = weapon.pushBackBase;
    damageSource = weapon.damageSource;
    piercingCount = weapon.Piercing();
}

void WeaponBullet::Launch(bool crit) {
    isCrit = crit;
    IsInitilize = true;
    // A reused bullet has been moved to a new start; an uncleared trail could draw a streak from
    // its old place.
    if (trail != nullptr) trail->Clear();
    ShotBullet();
}

void WeaponBullet::ShotBullet() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(&transform());
    // The goal is fixed before the spin starts, so turning the bullet does not bend its path.
    const Vector3 goal = transform().position() + transform().right() * MaxDistance();
    // The last argument is a speed, not a duration: 6 units at speed 12 take half a second.
    scheduler.TweenMove(transform(), goal, BulletSpeed())
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { OnMaxDistance(); });
    if (rotate) {
        scheduler.TweenRotate(transform(), transform().rotation() + SPIN_SPEED * SPIN_TIME, SPIN_TIME)
            .SetEase(Ease::Linear);
    }
}

void WeaponBullet::OnTriggerEnter2D(Collider2D& other) {
    if (!IsInitilize) return;
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        Hit(*enemy);
    } else if (FoodCan* can = other.gameObject().GetComponent<FoodCan>()) {
        Hit(*can);
    }
}

void WeaponBullet::Hit(Enemy& enemy) {
    ApplyHit(enemy);
    UsePierce();
}

void WeaponBullet::Hit(FoodCan& can) {
    ApplyHit(can);
    UsePierce();
}

void WeaponBullet::ApplyHit(Enemy& enemy) {
    if (Weapon* weapon = parentWeapon.get()) weapon->OnHit(enemy);
    PlayFx(enemy.transform().position());
    enemy.TakeDamage(bulletDamage, pushBackForce, nullptr, false, isCrit, damageSource);
}

void WeaponBullet::ApplyHit(FoodCan& can) {
    PlayFx(can.transform().position());
    if (Weapon* weapon = parentWeapon.get()) weapon->OnHit(can);
    can.TakeDamage(bulletDamage, isCrit);
}

void WeaponBullet::UsePierce() {
    // A count of 1 allows two hits: the first lowers it to 0, the second finds 0 and despawns the
    // bullet.
    if (!piercingAll && piercingCount <= 0) Despawn();
    piercingCount -= 1;
}

void WeaponBullet::PlayFx(const Vector3& position) {
    if (hitFx != nullptr) Helper::SpawnEffect(*hitFx, position, nullptr, fxScale);
    if (!hitSfx.empty()) SoundManager::Play(hitSfx);
}

float WeaponBullet::ExploseRange() const {
    const Weapon* weapon = parentWeapon.get();
    return weapon != nullptr ? weapon->ExploseRange() : 0.0f;
}

void WeaponBullet::Despawn() {
    // Lowered so that contacts reported after this point are ignored until the next Launch.
    IsInitilize = false;
    PoolingObject::Despawn();
}
