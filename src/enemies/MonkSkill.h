#pragma once

#include <vector>

#include "enemies/EnemyAttackSkill.h"

// Every interval, summons the next pack of its list around itself (announced by marks) and fires a
// ring of bullets.
class MonkSkill : public EnemyAttackSkill {
public:
    struct Summon {
        const Template* enemy = nullptr;
        int enemyCount = 0;
    };

    std::vector<Summon> lstSpawnSet;
    int bulletNumb = 0;
    int idSpawn = 0;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void OnInterval() override;
    void ExcuteSkill() override;
};
