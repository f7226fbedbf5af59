#pragma once

#include "enemies/EnemyAttackSkill.h"

// As its boss dies, three shadows of it spring up around the body.
class KagenBunshinSkill : public EnemyAttackSkill {
public:
    // Always this many; shadowNumb is authored but not consulted.
    static constexpr int SHADOWS = 3;

    const Template* shadowPrefabs = nullptr;
    const Template* fxSkill = nullptr;
    int shadowNumb = 3;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
    void OnOwnerdie() override;
};
