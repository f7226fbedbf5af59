#pragma once

#include <vector>

#include "services/AreaStrike.h"

// The area blow on the arena's targets: enemies take the damage (and the hit effect), chests are
// knocked and food cans are damaged, since all of them share the enemies' layer. A world gets it
// with its wave spawner or its first enemy, whichever comes first, and keeps it to its end.
class EnemyAreaStrike final : public AreaStrike {
public:
    static void ServeIn(Engine& world);

    // Each cast keeps its hits on the stack: a kill may set off a dead-shell blast, and so a nested cast.
    int Strike(Collider2D* const* found, int count, float damage, float force, Transform* target,
               const Template* fxHit, float fxScale, bool shocked, bool crit,
               std::vector<Enemy*>* hitEnemies, DamageSource source) override;
};
