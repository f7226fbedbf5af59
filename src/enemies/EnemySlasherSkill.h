#pragma once

#include "enemies/EnemyAttackSkill.h"

// With the player in its circle, at most once per interval: winds up, then a slash zone lands where the
// player stands at that moment.
class EnemySlasherSkill : public EnemyAttackSkill {
public:
    const Template* slashPrefabs = nullptr;
    bool canCharge = false;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void OnInterval() override;
    void OnTargetInRange() override;
    void ExcuteSkill() override;
};
