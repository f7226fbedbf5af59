/*
 * Tries to start the skill at each interval; when it runs, it places one batch of slash zones
 * scattered around the player and ends within the same call.
 */
#include "enemies/ButcherSkill.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "services/Helper.h"

void ButcherSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    slashPrefabs = Find(scene, config.slashPrefabs);
    slashCount = config.slashCount;
}

void ButcherSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    StartSkillIfIdle();
}

// With a slashCount of 5, full health gives 5 and half health 7.5, rounded to 8; with 3, half
// health gives 4.5, rounded to 4.
int ButcherSkill::SlashNumber() const {
    const float maxHp = Owner->MaxHP();
    const float lost = maxHp > 0.0f ? (maxHp - Owner->CurrentHp()) / maxHp : 0.0f;
    // Halves round to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint((lost + 1.0f) * static_cast<float>(slashCount)));
}

void ButcherSkill::ExcuteSkill() {
    if (slashPrefabs != nullptr) {
        const int n = SlashNumber();
        for (int i = 0; i < n; ++i) {
            const Vector2 scatter = Helper::InsideUnitCircle() * SCATTER;
            const Vector3 player = PlayerPosition();
            PlaceZone(*slashPrefabs, {player.x + scatter.x, player.y + scatter.y, 0.0f}, 1.0f,
                      static_cast<float>(RandomWholeAngle()), false);
        }
    }
    // Stands outside the test, so a missing slash template still ends the skill.
    SkillDone();
}
