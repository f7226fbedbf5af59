#pragma once

#include "enemies/EnemyAttackSkill.h"

// Shoots one bullet at the player every interval, the aim spread by up to randomAngle degrees.
class EnemyShotToPlayerSkill : public EnemyAttackSkill {
public:
    float randomAngle = 0.0f;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInterval() override;
    void ExcuteSkill() override;
};
