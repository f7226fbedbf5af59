/*
 * Reads the price tables: two keyed by item rarity, and one that gives the cost of leaving each
 * character level.
 */
#include "data/DataCost.h"

#include <charconv>
#include <string>

#include "data/CharacterDataConfig.h"
#include "data/JsonObject.h"
#include "data/ReadEnumMap.h"

namespace {

std::map<EItemRarity, int32_t> ReadPrices(const JsonValue& value) {
    return ReadEnumMap<EItemRarity>(value, "price", [](const JsonValue& v) { return v.AsIntAtLeast(1); });
}

// The whole key must be a number: "5" passes, while "5a" and an empty key do not.
bool ParseLevel(const std::string& key, int32_t& level) {
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
    return ec == std::errc() && end == key.data() + key.size();
}

std::map<int32_t, int32_t> ReadUpgradeCosts(const JsonValue& value) {
    std::map<int32_t, int32_t> costs;
    JsonObject table = value.AsObject();
    // Nothing follows the maximum level, so it has no cost: with MAX_LEVEL 10 the keys run from 1
    // to 9.
    const int32_t lastLevel = CharacterDataConfig::MAX_LEVEL - 1;
    for (const std::string& key : table.Keys()) {
        const JsonValue member = value.Member(key);
        int32_t level = 0;
        if (!ParseLevel(key, level) || level < 1 || level > lastLevel) {
            member.Fail("level must be a whole number from 1 to " + std::to_string(lastLevel));
            // Leaving here skips the gap check, which would make no sense on a half-read table.
            return costs;
        }
        // A cost is at least 1, which leaves 0 free for GetUpgradeCost to return at the maximum
        // level.
        costs.emplace(level, member.AsIntAtLeast(1));
    }
    // Catches gaps at load time, and the first one ends the check.
    for (int32_t level = 1; level <= lastLevel; ++level) {
        if (!costs.contains(level)) {
            value.Fail("missing cost for level " + std::to_string(level));
            break;
        }
    }
    return costs;
}

}  // namespace

void DataCost::Read(const JsonValue& root, DataCost& out) {
    JsonObject file = root.AsObject();
    out.dicCostItem = ReadPrices(file.Field("dicCostItem"));
    out.dicCostWeapon = ReadPrices(file.Field("dicCostWeapon"));
    out.dicUpgradeCharacter = ReadUpgradeCosts(file.Field("dicUpgradeCharacter"));
    file.RejectUnknownFields();
}
