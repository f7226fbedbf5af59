#pragma once

#include <vector>

#include "data/EnemySpawnSet.h"

// The packs one day draws from, uniformly.
struct WaveSpawnSet {
    std::vector<EnemySpawnSet> lstSpawnSet;
};
