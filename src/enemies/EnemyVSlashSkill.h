#pragma once

#include "enemies/EnemySlasherSkill.h"

// A slasher whose two zones, 45 degrees either side of the player, appear as the wind-up starts and
// move with the enemy until they strike.
class EnemyVSlashSkill : public EnemySlasherSkill {
public:
    // Degrees between the line to the player and each blade.
    static constexpr float BLADE_ANGLE = 45.0f;

    void StartSkill() override;
    void ExcuteSkill() override;
};
