#pragma once

#include "enemies/EnemyAttackSkill.h"

// Every interval, rains slashes around the player: slashCount at full health, up to twice as many as
// its health runs out.
class ButcherSkill : public EnemyAttackSkill {
public:
    // Slashes land within this many units of the player.
    static constexpr float SCATTER = 4.0f;

    const Template* slashPrefabs = nullptr;
    int slashCount = 0;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInterval() override;
    void ExcuteSkill() override;

    int SlashNumber() const;
};
