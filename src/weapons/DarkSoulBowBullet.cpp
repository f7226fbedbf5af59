/*
 * Sends the arrow along a curve through random points and turns it to follow its own movement.
 * ShotBullet starts both the path and a lifetime timer, and either one can despawn the arrow.
 * TurnAlongPath runs on each update of the path and compares the position with the one it stored
 * last time.
 */
#include "weapons/DarkSoulBowBullet.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "weapons/Weapon.h"

namespace {

// Steps shorter than this give no direction to turn to.
constexpr float MIN_STEP = 0.00001f;

}  // namespace

void DarkSoulBowBullet::ShotBullet() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(&transform());
    const Weapon* weapon = parentWeapon.get();
    const float lifeTime = weapon != nullptr ? static_cast<float>(weapon->EffectHit()) : 0.0f;
    disposable().Add(scheduler.After(lifeTime, [this] { Despawn(); }));
    const Vector3 start = transform().position();
    for (Vector3& point : waypoints_) {
        // Each point is offset from the start and not from the point before, so all of them lie
        // within MaxDistance of where the arrow was loosed.
        const Vector2 offset = Helper::InsideUnitCircle() * MaxDistance();
        point = start + Vector3{offset.x, offset.y, 0.0f};
    }
    // Must be reset for each flight, or the first turn would be measured from where the last
    // flight ended.
    lastPosition_ = start;
    scheduler.TweenPath(transform(), waypoints_, BulletSpeed(), PathType::CatmullRom)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnUpdate([this] { TurnAlongPath(); })
        .OnComplete([this] { Despawn(); });
}

void DarkSoulBowBullet::TurnAlongPath() {
    const Vector3 position = transform().position();
    Vector3 step = position - lastPosition_;
    step.z = 0.0f;
    lastPosition_ = position;
    // A step too short to give a direction leaves the rotation as it was.
    if (step.Magnitude() > MIN_STEP) transform().SetRotation(Helper::Get2DAngle(step));
}
