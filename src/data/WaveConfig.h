#pragma once

#include <cstdint>

// The configuration of one day of a run.
struct WaveConfig {
    int32_t wave = 0;
    // Seconds of the day's countdown.
    int32_t waveTime = 0;
    // Sets the value of each dropped coin and is paid again as the end-of-day bonus.
    int32_t coinWin = 0;
    float hpMul = 1.0f;
    float dmgMul = 1.0f;
    int32_t heroPieceDrop = 0;
    // Enemy packs sent during the day, before the run's enemy-count bonus.
    int32_t maxEnemyPack = 0;
};
