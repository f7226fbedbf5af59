#include "weapons/BouncingBullet.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "weapons/RangeWeapon.h"

namespace {

// A hit that leaves fewer targets than this is the last one.
constexpr int32_t MIN_BOUNCE = 2;
constexpr int FULL_TURN = 360;

}  // namespace

void BouncingBullet::InitBullet(RangeWeapon* weapon, bool crit) {
    totalBounce = weapon != nullptr ? weapon->EffectHit() : 0;
    WeaponBullet::InitBullet(weapon, crit);
}

// Triggers report entries only: a bullet that bounces off inside its target's collider is not hit
// again by it until it has left and come back.
void BouncingBullet::Hit(Enemy& enemy) {
    StopFlight();
    ApplyHit(enemy);
    Bounce();
}

void BouncingBullet::Hit(FoodCan& can) {
    StopFlight();
    ApplyHit(can);
    Bounce();
}

void BouncingBullet::StopFlight() {
    engine().scheduler().KillTweens(&transform());
}

void BouncingBullet::Bounce() {
    const int32_t left = totalBounce;
    totalBounce = left - 1;
    if (left < MIN_BOUNCE) {
        Despawn();
        return;
    }
    // A spinning bullet leaves along whatever way its spin points it.
    if (!rotate) transform().SetRotation(static_cast<float>(engine().random().Range(0, FULL_TURN)));
    ShotBullet();
}
