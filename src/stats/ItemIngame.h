#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "platform/JsonHelpers.h"
#include "stats/LockSlot.h"

class DataWeapon;

// The run's inventory: owned items, owned weapons and the locked shop offers. Instances are shared so
// that "this weapon" and "this offer" mean the very object a screen holds.
class ItemIngame {
public:
    static constexpr int32_t MAX_WEAPON = 6;

    std::vector<std::shared_ptr<Item>> lstOwnedItem;
    std::vector<std::shared_ptr<WeaponConfig>> lstOwnedWeapon;
    std::vector<LockSlot> lstLock;

    // A free position takes the weapon as it is, even beside an equal one; a full inventory upgrades the
    // first equal copy instead, and without one the weapon is dropped.
    void AddWeapon(std::shared_ptr<WeaponConfig> w, const DataWeapon& catalogue);
    bool CanBuyWeapon(const WeaponConfig& w) const;
    // Two owned, distinct, equal weapons below five stars become one with a star more in target's place.
    // The first owned weapon that has an equal one after it, and the first such later one.
    struct MergePair {
        size_t target = 0;
        size_t picked = 0;
    };
    std::optional<MergePair> FindMergePair() const;
    // The first other owned weapon that merges with the owned weapon w, or null.
    std::shared_ptr<WeaponConfig> MergePartnerOf(const std::shared_ptr<WeaponConfig>& w) const;
    bool MergeWeapon(const std::shared_ptr<WeaponConfig>& picked, const std::shared_ptr<WeaponConfig>& target,
                     const DataWeapon& catalogue);
    void SwapWeapon(const std::shared_ptr<WeaponConfig>& picked, const std::shared_ptr<WeaponConfig>& target);
    void RemoveWeapon(const std::shared_ptr<WeaponConfig>& w);
    void RemoveItem(const std::shared_ptr<Item>& i);
    void AddItem(std::shared_ptr<Item> i);
    int32_t CountItem(std::string_view id) const;
    // Applies every owned item to the run's totals, kind by kind (see ItemIngame.cpp for the order).
    void CalculateAttribute() const;

private:
    int FindWeapon(const std::shared_ptr<WeaponConfig>& w) const;
    // The first owned weapon a copy of w would upgrade, or -1.
    int FindMergePartner(const WeaponConfig& w) const;
    static bool Upgrade(std::shared_ptr<WeaponConfig>& slot, const DataWeapon& catalogue);
};

void FromJson(const nlohmann::json& json, ItemIngame& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const ItemIngame& record);
