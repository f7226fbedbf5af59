/*
 * Runs a repeating shot timer beside the base charge, holding it in miniDispose so that the end of
 * the charge or a disable stops it.
 */
#include "enemies/RhinoSkill.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"

void RhinoSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyChargeSkill::Configure(config, scene);
    bulletNumb = config.bulletNumb;
    shotInterval = config.shotInterval;
}

void RhinoSkill::ExcuteSkill() {
    // Stopping the previous timer first keeps two from firing at once.
    miniDispose.Dispose();
    miniDispose.Reset();
    Volley();
    miniDispose.Add(engine().scheduler().Every(shotInterval, [this] { Volley(); }));
    Charge();
}

void RhinoSkill::Volley() {
    if (bulletPrefabs != nullptr) ShootRing(*bulletPrefabs, bulletNumb);
}

void RhinoSkill::SkillDone() {
    EnemyChargeSkill::SkillDone();
    miniDispose.Dispose();
}

void RhinoSkill::OnDisable() {
    miniDispose.Dispose();
    EnemyChargeSkill::OnDisable();
}
