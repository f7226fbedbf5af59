#pragma once

#include <vector>

#include "enemies/EnemyChargeSkill.h"

class EnemyBullet;
class Transform;

// A charger that, at every charge, fires a ring of bullets and grows a crown of bullets circling it:
// one at full health, one more for each share of health lost.
class PredatorSkill : public EnemyChargeSkill {
public:
    const Template* aroundBulletPrefabs = nullptr;
    int aroundBulletNumb = 0;
    float bulletDistance = 0.0f;
    // Degrees per second.
    float rotateSpeed = 0.0f;
    std::vector<EnemyBullet*> lstBulletAround;
    // Set on the template: the orbiting bullets hang on it.
    Transform* bulletBase = nullptr;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void OnUpdate(float t) override;
    void ExcuteSkill() override;
    void OnDisable() override;

    // How many orbiting bullets the boss should hold at its present health.
    int WantedOrbitCount() const;

private:
    void GrowOrbit();
};
