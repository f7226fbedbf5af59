/*
 * Fires one bullet per run of the skill, and uses the interval tick to start a run when idle.
 */
#include "enemies/EnemyShotToPlayerSkill.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "services/Helper.h"

void EnemyShotToPlayerSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    randomAngle = config.randomAngle;
}

void EnemyShotToPlayerSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    StartSkillIfIdle();
}

void EnemyShotToPlayerSkill::ExcuteSkill() {
    // A randomAngle of 30 spreads the aim from -15 to 15 degrees around the player.
    const float offset = engine().random().Range(-randomAngle * 0.5f, randomAngle * 0.5f);
    const Vector3 d = Helper::GetDirectionFromAngle(AngleToPlayer() + offset);
    if (bulletPrefabs != nullptr) Shoot(*bulletPrefabs, {d.x, d.y});
    SkillDone();
}
