#pragma once

#include <string>
#include <string_view>

#include "data/JsonValue.h"
#include "data/OrderedMap.h"
#include "data/WeaponDataConfig.h"
#include "data/WeaponTemplate.h"

class DataItem;
struct DataSprite;

// weapons.json: the weapon catalogue in authored order, each weapon's scene template and sprite name.
class DataWeapon {
public:
    OrderedMap<WeaponDataConfig> dicWeapon;
    OrderedMap<WeaponTemplate> dicWeaponPref;
    OrderedMap<std::string> dicWeaponSprite;

    const WeaponDataConfig* Find(std::string_view id) const { return dicWeapon.Find(id); }

    // Weapon ids share the shop pools with item ids, so they must not collide with `items`; the effects
    // a template names must be among the sprite catalogue's.
    static void Read(const JsonValue& root, const DataItem& items, const DataSprite& sprites, DataWeapon& out);
};
