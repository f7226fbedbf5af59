#pragma once

#include "enemies/EnemyChargeSkill.h"

// A charger that fires a ring of bulletNumb bullets as it sets off and another every shotInterval
// seconds while it charges.
class RhinoSkill : public EnemyChargeSkill {
public:
    int bulletNumb = 0;
    float shotInterval = 0.0f;
    DisposableGroup miniDispose;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void ExcuteSkill() override;
    void SkillDone() override;
    void OnDisable() override;

private:
    void Volley();
};
