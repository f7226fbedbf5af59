#pragma once

#include "enemies/EnemyAttackSkill.h"

// As its boss dies, a heavy ally drops from the sky onto the body.
class CallHuckBusterSkill : public EnemyAttackSkill {
public:
    const Template* huckBuster = nullptr;
    const Template* fxExplose1 = nullptr;
    const Template* fxExplose2 = nullptr;
    float timeDrop = 0.5f;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
    void OnOwnerdie() override;
};
