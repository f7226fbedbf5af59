#pragma once

#include <string>
#include <vector>

#include "data/JsonValue.h"
#include "data/WaveSpawnSet.h"

class DataEnemy;
class DataWave;

// spawns.json: which packs each day sends, the tables drawn from past the authored days, the bosses,
// and the look of the warning marks.
class DataSpawn {
public:
    // A pack is spawned within one frame.
    static constexpr int32_t MAX_PACK_NUMB = 100;

    // Entry i is the table of day i + 1; one per authored wave day.
    std::vector<WaveSpawnSet> lstWaveSpawnSet;
    // Days past lstWaveSpawnSet use one of these, chosen at random for the whole day.
    std::vector<WaveSpawnSet> lstEndlessSpawnSet;
    // Enemy ids of the boss templates.
    std::vector<std::string> lstBoss;
    // Spacing of a clustered pack: its radius is sqrt(packNumb) times this.
    float spawnOffset = 1.0f;
    // The warning mark blinks markAnimTime seconds in half-blinks of markAnimInterval.
    float markAnimTime = 2.0f;
    float markAnimInterval = 0.25f;

    // Enemy names are checked against `enemies`, the day count against `waves`.
    static void Read(const JsonValue& root, const DataEnemy& enemies, const DataWave& waves, DataSpawn& out);
};
