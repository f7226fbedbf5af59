#pragma once

#include <string>
#include <vector>

#include "data/EMoveType.h"
#include "data/EnemySkillConfig.h"
#include "data/EnemyStats.h"

// One enemy kind of enemies.json: everything its scene template is built from. The id is the
// template's name and so the pooling key of every copy.
struct EnemyDataConfig {
    std::string id;
    EMoveType moveType = EMoveType::Chase;
    // World units; a ChaseEvade enemy backs off inside this distance.
    float evadeRange = 0.0f;
    // Radius of the body in world units: weapons find it, and the player is touched within it.
    float radius = 0.4f;
    // Seconds between two contact hits.
    float impactInterval = 1.0f;
    // Killing it grants no kill count, experience or coins.
    bool dontDropOnDie = false;
    // Seconds: half a period of the walk squash.
    float animFrameRate = 0.25f;
    // Seconds the hit sprite stays.
    float flashTime = 0.1f;
    std::string spriteViual;
    std::string spriteFlash;
    EnemyStats enemyStats;
    // One entry per attack skill, in the order of enemyStats.Skills.
    std::vector<EnemySkillConfig> skills;
    // Listed under "bosses": a Boss, never flashed, pushed or killed outright.
    bool isBoss = false;
    // The name a boss shows over its hit-point bar.
    std::string bossName;
};
