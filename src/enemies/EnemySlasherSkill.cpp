/*
 * Drops a slash zone on the player, with canCharge as a permit that a player in range uses up and
 * each interval tick renews.
 */
#include "enemies/EnemySlasherSkill.h"

#include "platform/GameObject.h"

void EnemySlasherSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    slashPrefabs = Find(scene, config.slashPrefabs);
}

void EnemySlasherSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    // A fresh enemy may attack before its first interval has passed.
    canCharge = true;
}

void EnemySlasherSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    canCharge = true;
}

void EnemySlasherSkill::OnTargetInRange() {
    if (!canCharge) return;
    canCharge = false;
    StartSkill();
}

void EnemySlasherSkill::ExcuteSkill() {
    if (slashPrefabs != nullptr)
        PlaceZone(*slashPrefabs, PlayerPosition(), 1.0f, static_cast<float>(RandomWholeAngle()), false);
    SkillDone();
}
