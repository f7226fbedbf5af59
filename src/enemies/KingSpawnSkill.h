#pragma once

#include "enemies/EnemyAttackSkill.h"

// Once per life, on the first hit that leaves its boss below percentHpToSpawn of its health, summons
// numberSpawn minions in a ring around it at once.
class KingSpawnSkill : public EnemyAttackSkill {
public:
    const Template* enemyToSpawn = nullptr;
    int numberSpawn = 6;
    const Template* spawnFx = nullptr;
    float distanceToSpawn = 2.0f;
    float percentHpToSpawn = 0.3f;
    bool excuted = false;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
    void OnOwnerTakeHit() override;
};
