#pragma once

#include "enemies/EnemyAttackSkill.h"

// On its enemy's death, announces a pack of packNumb enemyPrefabs clustered around the corpse.
class EnemySpawnerSkill : public EnemyAttackSkill {
public:
    const Template* enemyPrefabs = nullptr;
    int packNumb = 0;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    // No timer: it only listens for the death.
    void OnInit() override;
    void ExcuteSkill() override;
    void OnOwnerdie() override;
};
