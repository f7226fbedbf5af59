/*
 * Reads the authored days and growth factors, and answers for any later day by extrapolating from
 * the last authored one. The lookup relies on days being keyed 1 to n without gaps, which reading
 * enforces by giving each entry its expected number.
 */
#include "data/DataWave.h"

#include <algorithm>
#include <cmath>

#include "data/JsonObject.h"

namespace {

// Packs must be sent in the first waveTime - 3 seconds of a day.
constexpr int32_t MIN_WAVE_TIME = 4;

WaveConfig ReadDay(JsonObject& entry, int32_t expectedDay) {
    WaveConfig day;
    day.wave = entry.Field("wave").AsSequenceNumber(expectedDay);
    day.waveTime = entry.Field("waveTime").AsIntAtLeast(MIN_WAVE_TIME);
    day.coinWin = entry.Field("coinWin").AsIntAtLeast(0);
    day.hpMul = entry.Field("hpMul").AsPositiveFloat(1.0f);
    day.dmgMul = entry.Field("dmgMul").AsPositiveFloat(1.0f);
    day.heroPieceDrop = entry.Field("heroPieceDrop").AsIntAtLeast(0);
    day.maxEnemyPack = entry.Field("maxEnemyPack").AsIntInRange(1, DataWave::MAX_ENEMY_PACK);
    entry.RejectUnknownFields();
    return day;
}

}  // namespace

// Expects a level of 0 or more: level 0 is day 1. An authored day is returned as it is, and an
// empty table gives a default WaveConfig.
WaveConfig DataWave::GetWaveConfig(int32_t level) const {
    const int32_t day = level + 1;
    const auto authored = dicWaveConfig.find(day);
    if (authored != dicWaveConfig.end()) return authored->second;
    // Without gaps, the number of days is also the key of the last one.
    const auto lastEntry = dicWaveConfig.find(static_cast<int32_t>(dicWaveConfig.size()));
    if (lastEntry == dicWaveConfig.end()) return WaveConfig{};
    const WaveConfig& last = lastEntry->second;
    const int32_t k = day - last.wave;
    const float steps = static_cast<float>(k);
    WaveConfig config;
    config.wave = day;
    // Day 25 divides by 5 and gets 60 seconds; day 26 gets 45.
    config.waveTime = day % LONG_DAY_EVERY == 0 ? LONG_DAY_TIME : DAY_TIME;
    // The cast drops the fraction: 5 coins with coinPow 1.5, one day past the table, give 7.5 and
    // so 7.
    config.coinWin = static_cast<int32_t>(std::pow(coinPow, steps) * static_cast<float>(last.coinWin));
    config.hpMul = std::pow(hpPow, steps) * last.hpMul;
    config.dmgMul = std::pow(dmgPow, steps) * last.dmgMul;
    // Integer division makes this grow in steps: 2 for k from 1 to 9, then 3 at k 10.
    config.heroPieceDrop = k / 10 + 2;
    // With 40 packs on the last day and k 12, 12 / 5 is 2, so 20 are added to make 60, unless the
    // cap is lower.
    config.maxEnemyPack = std::min(last.maxEnemyPack + (k / 5) * 10, maxEnemyPack);
    return config;
}

void DataWave::Read(const JsonValue& root, DataWave& out) {
    JsonObject file = root.AsObject();
    const JsonValue days = file.Field("dicWaveConfig");
    const size_t count = days.ArraySize();
    if (count == 0 && !days.IsMissing()) days.Fail("must not be empty");
    for (size_t i = 0; i < count && days.FileOk(); ++i) {
        JsonObject entry = days.At(i).AsObject();
        WaveConfig day = ReadDay(entry, static_cast<int32_t>(i) + 1);
        out.dicWaveConfig.emplace(day.wave, day);
    }
    const JsonValue cap = file.Field("maxEnemyPack");
    out.maxEnemyPack = cap.AsIntInRange(1, MAX_ENEMY_PACK);
    if (!out.dicWaveConfig.empty() && out.maxEnemyPack < out.dicWaveConfig.rbegin()->second.maxEnemyPack) {
        cap.Fail("must be at least the last day's maxEnemyPack (" +
                 std::to_string(out.dicWaveConfig.rbegin()->second.maxEnemyPack) +
                 "), or the days past the table would get fewer packs");
    }
    out.hpPow = file.Field("hpPow").AsPositiveFloat(1.0f);
    out.dmgPow = file.Field("dmgPow").AsPositiveFloat(1.0f);
    out.coinPow = file.Field("coinPow").AsPositiveFloat(1.0f);
    out.waveInput = file.Optional("waveInput").AsIntAtLeast(0);
    file.RejectUnknownFields();
    // Must stay last, since the preview may extrapolate and needs the days, the cap and the
    // factors.
    out.TryGetConfig();
}
