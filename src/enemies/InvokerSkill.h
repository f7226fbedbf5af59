#pragma once

#include "enemies/EnemyAttackSkill.h"

// Every interval, calls down zones: a ring around the player and a scatter around itself in turn,
// starting with the ring.
class InvokerSkill : public EnemyAttackSkill {
public:
    const Template* zoneDamagePrefabs = nullptr;
    float zoneDamageScale = 1.0f;
    int aroundNumb = 0;
    float aroundDistance = 0.0f;
    int aroundPlayerNumb = 0;
    float aroundPlayerDistance = 0.0f;
    bool aroundPlayer = false;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void OnInterval() override;
    void ExcuteSkill() override;

private:
    void RingAroundPlayer();
    void ScatterAroundSelf();
};
