#pragma once

#include "enemies/EnemyAttackSkill.h"

// An egg: it reddens for skillPlayTime seconds from the moment it is laid, then its hatchling is
// announced where it lies and the egg vanishes without rewards.
class EnemyEggSpawn : public EnemyAttackSkill {
public:
    const Template* enemyPrefabs = nullptr;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
};
