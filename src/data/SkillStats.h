#pragma once

// The numbers of one enemy attack skill, in the order of the enemy's skills.
struct SkillStats {
    // Scaled by the day's damage multiplier when the enemy spawns.
    float skillDamage = 0.0f;
    float skillBulletSpeed = 0.0f;
};
