#pragma once

#include "platform/Engine.h"

class Enemy;

// Who hears every enemy's death to grant its rewards: the run manager, above the enemies, listens
// here, and each enemy reports to it as it dies.
class EnemyDeathListener {
public:
    static EnemyDeathListener* Instance() { return Engine::Current<EnemyDeathListener>(); }

    virtual void OnEnemyDie(Enemy* enemy) = 0;

protected:
    EnemyDeathListener() = default;
    ~EnemyDeathListener() = default;
};
