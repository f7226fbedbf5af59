#pragma once

#include <cstdint>
#include <string>

// One kind of pack a day may send: which enemy, how many at once, clustered or scattered.
struct EnemySpawnSet {
    // An enemy id of enemies.json, which is also its template name.
    std::string enemy;
    int32_t packNumb = 1;
    // Scatter the pack over the whole map instead of clustering it.
    bool spawnRandomly = false;
};
