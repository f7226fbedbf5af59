/*
 * Each interval asks the base skill to start if it is idle. A firing moves on to another summon
 * entry, shoots a ring and reports itself done.
 */
#include "enemies/MonkSkill.h"

#include "enemies/EnemySpawner.h"

void MonkSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    lstSpawnSet.clear();
    for (const SpawnSet& set : config.lstSpawnSet)
        lstSpawnSet.push_back({Find(scene, set.enemy), set.enemyCount});
    bulletNumb = config.bulletNumb;
}

void MonkSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    idSpawn = 0;
}

void MonkSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    StartSkillIfIdle();
}

// The first firing uses the second entry when there are several.
void MonkSkill::ExcuteSkill() {
    if (!lstSpawnSet.empty()) {
        // With three entries idSpawn runs 1, 2, 0, 1; with one it stays 0. The empty check above
        // also keeps the modulo from dividing by zero.
        idSpawn = (idSpawn + 1) % static_cast<int>(lstSpawnSet.size());
        const Summon& summon = lstSpawnSet[static_cast<size_t>(idSpawn)];
        EnemySpawner* spawner = EnemySpawner::Instance();
        if (spawner != nullptr && summon.enemy != nullptr)
            spawner->SpawnPackEnemy(*summon.enemy, SkillPosition(), summon.enemyCount, false);
    }
    if (bulletPrefabs != nullptr) ShootRing(*bulletPrefabs, bulletNumb);
    SkillDone();
}
