/*
 * Checks the owner's health on each hit and, once per OnInit, takes a ring of enemies straight
 * from EnemyPool.
 */
#include "enemies/KingSpawnSkill.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "services/Helper.h"

void KingSpawnSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    enemyToSpawn = Find(scene, config.enemyToSpawn);
    numberSpawn = config.numberSpawn;
    spawnFx = Find(scene, config.spawnFx);
    distanceToSpawn = config.distanceToSpawn;
    percentHpToSpawn = config.percentHpToSpawn;
}

void KingSpawnSkill::OnInit() {
    excuted = false;
    ListenToOwnerHits();
    EnemyAttackSkill::OnInit();
}

void KingSpawnSkill::OnOwnerTakeHit() {
    const float maxHp = Owner->MaxHP();
    // With a percentHpToSpawn of 0.5 and 200 max hp, a hit leaving 100 does nothing and one
    // leaving 99 fires. The maxHp test comes before the division to keep zero out of it.
    if (excuted || !(maxHp > 0.0f) || !(Owner->CurrentHp() / maxHp < percentHpToSpawn)) return;
    // Set before the spawn, so a further hit cannot start a second ring.
    excuted = true;
    ExcuteSkill();
}

void KingSpawnSkill::ExcuteSkill() {
    if (enemyToSpawn == nullptr) return;
    const Vector3 center = SkillPosition();
    ForRing(numberSpawn, [&](float angle) {
        const Vector3 pos = Helper::GetPositionFromAngle(center, angle, distanceToSpawn);
        EnemyPool::SpawnEnemy(*enemyToSpawn, pos);
        PlayEffect(spawnFx, pos);
    });
}
