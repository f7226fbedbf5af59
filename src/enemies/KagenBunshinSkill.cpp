/*
 * Answers the owner's death by taking shadows straight from EnemyPool, without going through the
 * spawner's marks.
 */
#include "enemies/KagenBunshinSkill.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "services/Helper.h"

void KagenBunshinSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    shadowPrefabs = Find(scene, config.shadowPrefabs);
    fxSkill = Find(scene, config.fxSkill);
    shadowNumb = config.shadowNumb;
}

void KagenBunshinSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    ListenToOwnerDeath();
}

void KagenBunshinSkill::OnOwnerdie() {
    // Disconnected before anything spawns, so that a repeated death signal cannot bring a second
    // set.
    StopListeningToOwnerDeath();
    ExcuteSkill();
}

void KagenBunshinSkill::ExcuteSkill() {
    if (shadowPrefabs == nullptr) return;
    const Vector3 center = SkillPosition();
    for (int i = 0; i < SHADOWS; ++i) {
        // Drawn anew for each shadow, so they land at separate random points within one unit of
        // the centre.
        const Vector2 offset = Helper::InsideUnitCircle();
        const Vector3 pos{center.x + offset.x, center.y + offset.y, 0.0f};
        PlayEffect(fxSkill, pos);
        EnemyPool::SpawnEnemy(*shadowPrefabs, pos);
    }
}
