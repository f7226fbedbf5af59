/*
 * Takes enemies and their bullets from the pool, and hands each spawned enemy to the spawner, when
 * there is one, to be stepped every frame.
 */
#include "enemies/EnemyPool.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemySpawner.h"
#include "services/Helper.h"

Enemy* EnemyPool::SpawnEmptyEnemy(const Template& t, const Vector3& position) {
    EnemySpawner* spawner = EnemySpawner::Instance();
    Enemy* enemy = Helper::Spawn<Enemy>(t, position, spawner != nullptr ? &spawner->transform() : nullptr);
    if (enemy == nullptr) return nullptr;
    enemy->transform().SetRotation(0.0f);
    // Listed before Init, so code run by Init already finds the enemy among the living ones.
    if (spawner != nullptr) spawner->AddEnemy(enemy);
    return enemy;
}

EnemyBullet* EnemyPool::SpawnEnemyBullet(const Template& t, const Vector3& position) {
    return Helper::Spawn<EnemyBullet>(t, position, nullptr);
}

Enemy* EnemyPool::SpawnEnemy(const Template& t, const Vector3& position) {
    Enemy* enemy = SpawnEmptyEnemy(t, position);
    if (enemy != nullptr) enemy->Init();
    return enemy;
}
