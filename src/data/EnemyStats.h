#pragma once

#include <cstdint>
#include <vector>

#include "data/SkillStats.h"

// The base numbers of one enemy kind, before the day's multipliers.
struct EnemyStats {
    float Hp = 0.0f;
    // Contact damage.
    float Damage = 0.0f;
    // World units per second.
    float MoveSpeed = 0.0f;
    // Experience granted on death, and the number of coins dropped.
    int32_t ExpDrop = 0;
    // Authored for completeness; no rule reads it.
    int32_t ChanceToDrop = 0;
    // Mass against push-back; always above 0.
    float weight = 1.0f;
    std::vector<SkillStats> Skills;
};
