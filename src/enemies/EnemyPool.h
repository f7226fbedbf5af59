#pragma once

class Enemy;
class EnemyBullet;
class Template;
struct Vector3;

// The pooled entry points for enemies and their projectiles: every enemy comes from the pooler and is
// listed by the wave spawner among the living ones.
class EnemyPool {
public:
    // An enemy placed under the wave spawner and listed among its living enemies, not yet initialised.
    static Enemy* SpawnEmptyEnemy(const Template& t, const Vector3& position);
    template <class T>
    static T* SpawnEmptyEnemy(const Template& t, const Vector3& position) {
        return dynamic_cast<T*>(SpawnEmptyEnemy(t, position));
    }
    // An enemy projectile at the shooter's position, with no parent; the caller fires it.
    static EnemyBullet* SpawnEnemyBullet(const Template& t, const Vector3& position);
    // SpawnEmptyEnemy, then the enemy's Init.
    static Enemy* SpawnEnemy(const Template& t, const Vector3& position);
    template <class T>
    static T* SpawnEnemy(const Template& t, const Vector3& position) {
        return dynamic_cast<T*>(SpawnEnemy(t, position));
    }
};
