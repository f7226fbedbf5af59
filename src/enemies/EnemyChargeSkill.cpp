/*
 * Turns contact with the player into a rush: OnTargetInRange starts the wind-up, ExcuteSkill the
 * move, and SkillDone the wait before the next one. canCharge is the gate through the whole cycle;
 * it closes at the wind-up and opens again only when the wait is over or the skill is initialised
 * anew.
 */
#include "enemies/EnemyChargeSkill.h"

#include <cmath>

#include "arena/MapController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpriteController.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"

namespace {

constexpr float MIN_DIRECTION = 1e-5f;

}  // namespace

void EnemyChargeSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    chargeCurve = config.chargeCurve;
    chargeSpeed = config.chargeSpeed;
    chargeRange = config.chargeRange;
}

void EnemyChargeSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    canCharge = true;
}

void EnemyChargeSkill::OnTargetInRange() {
    // Contact is reported for as long as the player stays inside, so without the gate the wind-up
    // would restart again and again.
    if (canCharge) StartSkill();
}

void EnemyChargeSkill::StartSkill() {
    canCharge = false;
    PauseOwner();
    EnemyAttackSkill::StartSkill();
}

void EnemyChargeSkill::ExcuteSkill() {
    Charge();
}

void EnemyChargeSkill::Charge() {
    // Aimed when the wind-up ends, so the player's movement during it still counts.
    const Vector3 from = SkillPosition();
    const Vector3 to = PlayerPosition();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    Vector2 goal{from.x, from.y};
    // The rush covers chargeRange whatever the distance: from the origin with range 10, a player
    // at (3, 4) gives (6, 8), beyond the player.
    if (length > MIN_DIRECTION)
        goal = {from.x + chargeRange * dx / length, from.y + chargeRange * dy / length};
    if (const MapController* map = MapController::Instance()) goal = map->ClampInMap(goal);
    Owner->enemySpriteController->FlipX(goal.x < from.x);
    engine()
        .scheduler()
        .TweenMove(Owner->transform(), {goal.x, goal.y, 0.0f}, chargeSpeed)
        .SetSpeedBased()
        .SetEase(chargeCurve)
        .OnComplete([this] { SkillDone(); });
}

void EnemyChargeSkill::SkillDone() {
    rechargeDispose.Dispose();
    rechargeDispose.Reset();
    // Kept apart from disposables, so restarting the skill's interval timer does not cancel the
    // wait.
    rechargeDispose.Add(engine().scheduler().After(interval, [this] { canCharge = true; }));
    EnemyAttackSkill::SkillDone();
}

void EnemyChargeSkill::OnDisable() {
    rechargeDispose.Dispose();
    EnemyAttackSkill::OnDisable();
}
