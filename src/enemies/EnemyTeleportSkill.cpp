/*
 * Each hit on a living owner reaches OnOwnerTakeHit, which jumps if canExcute is set, then clears
 * it until a scheduler timer sets it again.
 */
#include "enemies/EnemyTeleportSkill.h"

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "services/Helper.h"

void EnemyTeleportSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    cooldown = config.cooldown;
    DistanceTele = config.DistanceTele;
    smokeFx = Find(scene, config.smokeFx);
}

void EnemyTeleportSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    ListenToOwnerHits();
    canExcute = true;
    ReserveEffect(smokeFx, SMOKES_PER_TELEPORT);
}

void EnemyTeleportSkill::OnOwnerTakeHit() {
    if (!canExcute || !Owner->IsAlive()) return;
    ExcuteSkill();
    canExcute = false;
    // The group is emptied and made ready again before it takes the new timer, so it holds one at
    // a time.
    cooldownDispose.Dispose();
    cooldownDispose.Reset();
    cooldownDispose.Add(engine().scheduler().After(cooldown, [this] { canExcute = true; }));
}

void EnemyTeleportSkill::ExcuteSkill() {
    const Vector3 d = Helper::GetDirectionFromAngle(engine().random().Range(0.0f, 360.0f));
    const Vector3 from = SkillPosition();
    // A direction of (0, 1) and a DistanceTele of 2 lead from (3, 1) to (3, 3).
    const Vector3 to = from + d * DistanceTele;
    PlayEffect(smokeFx, from);
    PlayEffect(smokeFx, to);
    // A tween still moving the owner would overwrite the new position.
    engine().scheduler().KillTweens(&Owner->transform());
    // Left unclamped: its next step brings it back into the map.
    Owner->transform().SetPosition(to);
}

void EnemyTeleportSkill::OnDisable() {
    // A timer left running could end a cooldown early in the owner's next life.
    cooldownDispose.Dispose();
    EnemyAttackSkill::OnDisable();
}
