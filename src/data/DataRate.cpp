/*
 * Reads the two rarity-weight tables, one by day and one by level, and looks rows up in them.
 * ReadTable numbers the rows 1, 2, 3 and so on without gaps, and Lookup depends on that to find
 * the last row from the table's size.
 */
#include "data/DataRate.h"

#include <string>

#include "data/JsonObject.h"
#include "data/ReadEnumMap.h"

namespace {

std::map<int32_t, RateItem> ReadTable(const JsonValue& value, std::string_view keyName) {
    std::map<int32_t, RateItem> table;
    const size_t count = value.ArraySize();
    if (count == 0 && !value.IsMissing()) value.Fail("must not be empty");
    for (size_t i = 0; i < count; ++i) {
        JsonObject entry = value.At(i).AsObject();
        // Row i must carry the number i + 1, so the key order equals the authored order.
        const int32_t key = entry.Field(keyName).AsSequenceNumber(static_cast<int32_t>(i) + 1);
        const JsonValue weights = entry.Field("dicRate");
        RateItem rate;
        rate.dicRate = ReadEnumMap<EItemRarity>(weights, "weight",
                                                [](const JsonValue& w) { return w.AsFloatAtLeast(0.0f); });
        // Weights need not add up to a fixed sum. Weights of 0, 0 and 5 pass, while a row of zeros
        // is refused because nothing could be drawn from it.
        float total = 0.0f;
        for (const auto& [rarity, weight] : rate.dicRate) total += weight;
        if (total <= 0.0f) weights.Fail("all weights are 0; at least one rarity must be possible");
        entry.RejectUnknownFields();
        table.emplace(key, std::move(rate));
    }
    return table;
}

}  // namespace

const RateItem& DataRate::Lookup(const std::map<int32_t, RateItem>& table, int32_t key) {
    static const RateItem EMPTY;
    const auto it = table.find(key);
    if (it != table.end()) return it->second;
    // With keys 1 to N the size is also the last key: in a table of 5 rows, key 9 is absent and
    // gets row 5, and so does key 0. An empty table yields EMPTY.
    const auto last = table.find(static_cast<int32_t>(table.size()));
    return last == table.end() ? EMPTY : last->second;
}

void DataRate::Read(const JsonValue& root, DataRate& out) {
    JsonObject file = root.AsObject();
    out.dicRateItem = ReadTable(file.Field("dicRateItem"), "day");
    out.dicRateSkill = ReadTable(file.Field("dicRateSkill"), "level");
    file.RejectUnknownFields();
}
