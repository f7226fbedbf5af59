/*
 * Winds up as soon as it is initialised, then hands a hatchling to the spawner and despawns its
 * owner.
 */
#include "enemies/EnemyEggSpawn.h"

#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"

void EnemyEggSpawn::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    enemyPrefabs = Find(scene, config.enemyPrefabs);
}

// The base version is not called, so an egg runs no interval timer.
void EnemyEggSpawn::OnInit() {
    StartSkill();
}

void EnemyEggSpawn::ExcuteSkill() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (spawner != nullptr && enemyPrefabs != nullptr) spawner->SpawnEnemy(*enemyPrefabs, SkillPosition());
    Owner->Despawn();
}
