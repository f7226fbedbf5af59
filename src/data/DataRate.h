#pragma once

#include <cstdint>
#include <map>

#include "data/JsonValue.h"
#include "data/RateItem.h"

// rates.json: rarity weights of shop offers per day and of level-up skills per level, both keyed 1..N.
class DataRate {
public:
    std::map<int32_t, RateItem> dicRateItem;
    std::map<int32_t, RateItem> dicRateSkill;

    // Any key past the table (or otherwise absent) uses the last table.
    const RateItem& GetLevelSkillRate(int32_t level) const { return Lookup(dicRateSkill, level); }
    const RateItem& GetLevelItemRate(int32_t day) const { return Lookup(dicRateItem, day); }

    static void Read(const JsonValue& root, DataRate& out);

private:
    static const RateItem& Lookup(const std::map<int32_t, RateItem>& table, int32_t key);
};
