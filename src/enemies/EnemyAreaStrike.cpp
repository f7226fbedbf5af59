/*
 * Deals one blow to colliders the caller has already found, sorting each by the component its
 * object carries: enemy first, then chest, then food can. Objects with none of these are passed
 * over.
 */
#include "enemies/EnemyAreaStrike.h"

#include "arena/ChestInGame.h"
#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "services/Helper.h"

// Leaves an AreaStrike that is already registered in place, so a repeated call changes nothing.
void EnemyAreaStrike::ServeIn(Engine& world) {
    WorldRegistry& registry = world.registry();
    if (registry.Get<AreaStrike>() == nullptr) registry.Set<AreaStrike>(&registry.Owned<EnemyAreaStrike>());
}

int EnemyAreaStrike::Strike(Collider2D* const* found, int count, float damage, float force, Transform* target,
                            const Template* fxHit, float fxScale, bool shocked, bool crit,
                            std::vector<Enemy*>* hitEnemies, DamageSource source) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        GameObject& hit = found[i]->gameObject();
        if (Enemy* enemy = hit.GetComponent<Enemy>()) {
            // Read before the damage, which may kill the enemy, so that the effect plays where the
            // blow landed.
            const Vector3 position = enemy->transform().position();
            enemy->TakeDamage(damage, force, target, shocked, crit, source);
            ++hits;
            if (hitEnemies != nullptr) hitEnemies->push_back(enemy);
            if (fxHit != nullptr) Helper::SpawnEffect(*fxHit, position, nullptr, fxScale);
        } else if (ChestInGame* chest = hit.GetComponent<ChestInGame>()) {
            chest->Hit();
        } else if (FoodCan* can = hit.GetComponent<FoodCan>()) {
            can->TakeDamage(damage, crit);
        }
    }
    // Enemies only: a blow that struck two enemies and a chest returns 2.
    return hits;
}
