#pragma once

#include "enemies/EnemyAttackSkill.h"
#include "platform/Ease.h"

// Winds up when the player comes into its circle, then rushes chargeRange units towards the player;
// after arriving it waits `interval` seconds before it can charge again.
class EnemyChargeSkill : public EnemyAttackSkill {
public:
    Ease chargeCurve = Ease::Linear;
    float chargeSpeed = 0.0f;
    float chargeRange = 0.0f;
    bool canCharge = false;
    // The wait after a charge; one at a time.
    DisposableGroup rechargeDispose;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void OnTargetInRange() override;
    void StartSkill() override;
    void ExcuteSkill() override;
    void SkillDone() override;
    void OnDisable() override;

protected:
    // Tweens the owner to the map-clamped point chargeRange units towards the player; SkillDone on arrival.
    void Charge();
};
