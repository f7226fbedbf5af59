/*
 * Places both zones as the wind-up starts, which leaves ExcuteSkill only the end of the skill to
 * report.
 */
#include "enemies/EnemyVSlashSkill.h"

#include "services/Helper.h"

void EnemyVSlashSkill::StartSkill() {
    EnemySlasherSkill::StartSkill();
    if (slashPrefabs == nullptr) return;
    const float a = AngleToPlayer();
    // The wind-up's seconds double as the blades' reach in units.
    for (const float angle : {a - BLADE_ANGLE, a + BLADE_ANGLE}) {
        // With the player at 90 degrees and a skillPlayTime of 1.5, the zones stand 1.5 units out
        // at 45 and 135 degrees.
        const Vector3 pos = Helper::GetPositionFromAngle(SkillPosition(), angle, skillPlayTime);
        PlaceZone(*slashPrefabs, pos, 1.0f, angle, true);
    }
}

void EnemyVSlashSkill::ExcuteSkill() {
    SkillDone();
}
