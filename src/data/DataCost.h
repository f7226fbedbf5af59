#pragma once

#include <cstdint>
#include <map>

#include "data/EItemRarity.h"
#include "data/JsonValue.h"

// costs.json: base prices per rarity of items and weapons, and the hero-piece cost of raising a
// character from each level (1..9) to the next.
class DataCost {
public:
    std::map<EItemRarity, int32_t> dicCostItem;
    std::map<EItemRarity, int32_t> dicCostWeapon;
    std::map<int32_t, int32_t> dicUpgradeCharacter;

    int32_t GetItemCost(EItemRarity rarity) const { return Lookup(dicCostItem, rarity); }
    int32_t GetWeaponCost(EItemRarity rarity) const { return Lookup(dicCostWeapon, rarity); }
    // 0 for a level that has no next level.
    int32_t GetCharacterCost(int32_t level) const { return Lookup(dicUpgradeCharacter, level); }

    static void Read(const JsonValue& root, DataCost& out);

private:
    template <typename K>
    static int32_t Lookup(const std::map<K, int32_t>& table, K key) {
        const auto it = table.find(key);
        return it == table.end() ? 0 : it->second;
    }
};
