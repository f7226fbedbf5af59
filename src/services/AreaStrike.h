#pragma once

#include <vector>

#include "core/DamageSource.h"
#include "platform/Engine.h"

class Collider2D;
class Enemy;
class Template;
class Transform;

// What an area attack of the player's side does to the colliders its query found. The layer that
// knows what can be struck (enemies, chests, food cans) serves it; Helper.CastDamage, which every
// weapon calls, makes the query and hands the result here.
class AreaStrike {
public:
    static AreaStrike* Instance() { return Engine::Current<AreaStrike>(); }

    // Returns how many enemies were hit and appends them to hitEnemies when it is given.
    virtual int Strike(Collider2D* const* found, int count, float damage, float force, Transform* target,
                       const Template* fxHit, float fxScale, bool shocked, bool crit,
                       std::vector<Enemy*>* hitEnemies, DamageSource source) = 0;

protected:
    AreaStrike() = default;
    ~AreaStrike() = default;
};
