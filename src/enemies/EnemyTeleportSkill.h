#pragma once

#include "enemies/EnemyAttackSkill.h"

// Blinks DistanceTele units in a random direction when hit, at most once per cooldown.
class EnemyTeleportSkill : public EnemyAttackSkill {
public:
    // A puff where it leaves and one where it lands.
    static constexpr size_t SMOKES_PER_TELEPORT = 2;

    float cooldown = 3.0f;
    float DistanceTele = 2.0f;
    const Template* smokeFx = nullptr;
    bool canExcute = false;
    DisposableGroup cooldownDispose;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
    void OnDisable() override;
    void OnOwnerTakeHit() override;
};
