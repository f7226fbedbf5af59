/*
 * Turns the owner's death into one SpawnPackEnemy call, so the pack is announced by the spawner
 * instead of appearing at once.
 */
#include "enemies/EnemySpawnerSkill.h"

#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"

void EnemySpawnerSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    enemyPrefabs = Find(scene, config.enemyPrefabs);
    packNumb = config.packNumb;
}

void EnemySpawnerSkill::OnInit() {
    ListenToOwnerDeath();
}

void EnemySpawnerSkill::OnOwnerdie() {
    ExcuteSkill();
}

// Does nothing when there is no spawner or the template is null.
void EnemySpawnerSkill::ExcuteSkill() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (spawner != nullptr && enemyPrefabs != nullptr)
        spawner->SpawnPackEnemy(*enemyPrefabs, SkillPosition(), packNumb, false);
}
