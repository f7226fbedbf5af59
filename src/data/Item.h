#pragma once

#include <cstdint>

#include "data/ItemDataConfig.h"

class DataSkill;

// An item as offered in the shop and owned in a run: the catalogue entry with its description
// filled in, and the day and kill count at which the offer was made (stacking items grow from there).
struct Item : ItemDataConfig {
    int32_t roundObtain = 0;
    int32_t killObtain = 0;

    Item() = default;
    Item(const ItemDataConfig& entry, const DataSkill& skills, int32_t currentWave, int32_t currentKill);

    // The text that the entry's itemDesc names, in the current language, filled with its values; stat
    // names are replaced by their skill display names where the effect kind reads them as stats.
    static std::string FormatDesc(const ItemDataConfig& entry, const DataSkill& skills);
};
