#pragma once

#include "enemies/EnemyAttackSkill.h"

// Speeds its enemy up by one step every interval until the bonus reaches its cap: the cap is the
// skill's unscaled skillDamage, spread over skillBulletSpeed steps.
class EnemySpeedIncreaseSkill : public EnemyAttackSkill {
public:
    float maxSpeedAdd = 0.0f;
    float speedAdded = 0.0f;
    float speedAddPerSec = 0.0f;

    void OnInit() override;
    void OnInterval() override;
    // No wind-up and no tint: the step is taken at once.
    void StartSkill() override;
    void ExcuteSkill() override;
};
