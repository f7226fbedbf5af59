#pragma once

#include <string>

#include "data/DataItem.h"
#include "data/DataSprite.h"
#include "data/DataWeapon.h"
#include "data/EItemInGame.h"
#include "services/Singleton.h"

// The access point to the shared sprite catalogue and to the item and weapon icons.
class SpriteManager : public Singleton<SpriteManager> {
public:
    const DataSprite* dataSprite = nullptr;
    const DataItem* dataItem = nullptr;
    const DataWeapon* dataWeapon = nullptr;

    // Sprite names; empty when none is authored.
    std::string GetSpriteItemInGame(EItemInGame type) const;
    int GetSortingOder(EItemInGame type) const;
    std::string GetWeaponIcon(const std::string& weaponId) const;
    std::string GetItemIcon(const std::string& itemId) const;
    std::string GetItemBG(EItemRarity rarity) const;
    std::string GetShopBG(EItemRarity rarity) const;
};
