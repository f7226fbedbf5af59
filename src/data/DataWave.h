#pragma once

#include <cstdint>
#include <map>

#include "data/JsonValue.h"
#include "data/WaveConfig.h"

// waves.json: the authored days (keyed 1..n without gaps) and the growth applied past the last one.
class DataWave {
public:
    static constexpr int32_t DAY_TIME = 45;
    // Every fifth day is longer.
    static constexpr int32_t LONG_DAY_TIME = 60;
    static constexpr int32_t LONG_DAY_EVERY = 5;
    // The packs of a day are spread over its time; past this many, several would fall in one frame.
    static constexpr int32_t MAX_ENEMY_PACK = 1000;

    std::map<int32_t, WaveConfig> dicWaveConfig;
    // Upper bound of maxEnemyPack for days past the table.
    int32_t maxEnemyPack = 0;
    float hpPow = 1.0f;
    float dmgPow = 1.0f;
    float coinPow = 1.0f;
    // Design-time preview: TryGetConfig stores the configuration of waveInput in testConfig.
    int32_t waveInput = 0;
    WaveConfig testConfig;

    // The configuration of day level + 1 (level = days already completed); past the table it is
    // extrapolated from the last authored day.
    WaveConfig GetWaveConfig(int32_t level) const;
    void TryGetConfig() { testConfig = GetWaveConfig(waveInput); }

    static void Read(const JsonValue& root, DataWave& out);
};
