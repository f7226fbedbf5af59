/*
 * Adds a fixed step to the owner's moveSpeedAdd on each idle interval, with speedAdded counting
 * what this skill has given so far.
 */
#include "enemies/EnemySpeedIncreaseSkill.h"

#include "enemies/Enemy.h"

void EnemySpeedIncreaseSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    const bool authored = Owner->enemyStats && !Owner->enemyStats->Skills.empty();
    maxSpeedAdd = authored ? Owner->enemyStats->Skills.front().skillDamage : 0.0f;
    speedAdded = 0.0f;
    // A cap of 2 with a bulletSpeed of 4 gives steps of 0.5; a bulletSpeed of zero gives a zero
    // step, which ExcuteSkill refuses.
    speedAddPerSec = bulletSpeed > 0.0f ? maxSpeedAdd / bulletSpeed : 0.0f;
}

void EnemySpeedIncreaseSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    StartSkillIfIdle();
}

void EnemySpeedIncreaseSkill::StartSkill() {
    ExcuteSkill();
}

void EnemySpeedIncreaseSkill::ExcuteSkill() {
    if (!(speedAdded < maxSpeedAdd) || !(speedAddPerSec > 0.0f)) return;
    speedAdded += speedAddPerSec;
    Owner->moveSpeedAdd += speedAddPerSec;
}
