/*
 * Resolves sprite names and sorting orders from three catalogues held as raw pointers, each of
 * which may be unset. Every getter tests its own catalogue first and answers an empty string or 0
 * without it. The in-game item getters choose a field by type, while the icon and background
 * getters go through one of the two Lookup overloads, where a missing key also gives an empty
 * string.
 */
#include "services/SpriteManager.h"

namespace {
template <class Map, class Key>
std::string Lookup(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

// OrderedMap's Find returns a pointer, null when the key is absent, so the iterator version above
// cannot serve it. As a non-template, this overload wins when both match equally well.
std::string Lookup(const OrderedMap<std::string>& map, const std::string& key) {
    const std::string* found = map.Find(key);
    return found == nullptr ? std::string() : *found;
}
}  // namespace

std::string SpriteManager::GetSpriteItemInGame(EItemInGame type) const {
    if (dataSprite == nullptr) return {};
    switch (type) {
        case EItemInGame::coin:
            return dataSprite->iconSmallCoin;
        case EItemInGame::Heal:
            return dataSprite->iconHeal;
        case EItemInGame::Chest:
            return dataSprite->iconBossChest;
    }
    return {};
}

int SpriteManager::GetSortingOder(EItemInGame type) const {
    if (dataSprite == nullptr) return 0;
    switch (type) {
        case EItemInGame::coin:
            return dataSprite->coinSO;
        case EItemInGame::Heal:
            return dataSprite->itemSO;
        case EItemInGame::Chest:
            return dataSprite->bossChestSO;
    }
    return 0;
}

std::string SpriteManager::GetWeaponIcon(const std::string& weaponId) const {
    return dataWeapon != nullptr ? Lookup(dataWeapon->dicWeaponSprite, weaponId) : std::string();
}

std::string SpriteManager::GetItemIcon(const std::string& itemId) const {
    return dataItem != nullptr ? Lookup(dataItem->dicIconItem, itemId) : std::string();
}

std::string SpriteManager::GetItemBG(EItemRarity rarity) const {
    return dataSprite != nullptr ? Lookup(dataSprite->itemBG, rarity) : std::string();
}

std::string SpriteManager::GetShopBG(EItemRarity rarity) const {
    return dataSprite != nullptr ? Lookup(dataSprite->shopItemBG, rarity) : std::string();
}
