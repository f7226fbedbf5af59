#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataCost.h"
#include "data/DataItem.h"
#include "data/DataRate.h"
#include "data/DataSkill.h"
#include "data/DataWeapon.h"
#include "data/EItemRarity.h"
#include "services/Singleton.h"
#include "stats/ItemIngame.h"
#include "stats/RunInventory.h"

// The run's items and weapons: catalogues, the inventory, the shop's offer pools, prices and locks.
class GameData;

class ItemController : public Singleton<ItemController>, public RunInventory {
public:
    using Singleton<ItemController>::Instance;

    void OnAwake() override;
    void OnDestroyed() override;

    static constexpr int32_t POOL_COPIES = 5;
    static constexpr float RESALE_FACTOR = 0.75f;

    const DataItem* dataItem = nullptr;
    const DataWeapon* dataWeapon = nullptr;
    const DataRate* dataRate = nullptr;
    const DataCost* dataCost = nullptr;
    // The stat display names that item descriptions use.
    const DataSkill* dataSkill = nullptr;
    // Points the catalogue fields above at the loaded game data.
    void UseCatalogues(const GameData& data);

    std::shared_ptr<ItemIngame> itemIngames;
    // Owned item id -> count, in display order (rarity first, purchase order within a rarity).
    std::vector<std::pair<std::string, int32_t>> dicShow;
    // The shop pools: one entry per copy on offer.
    std::map<EItemRarity, std::vector<std::string>> dicAvalidItem;
    std::map<EItemRarity, std::vector<std::string>> dicAvalidWeapon;
    // The "Explosive_Shells" catalogue entry while one is owned.
    const ItemDataConfig* DeadShell = nullptr;

    void NewGame() override;
    void LoadData(std::shared_ptr<ItemIngame> data) override;
    void CalculateAttribute() override;
    void GetDicShow();
    void GetListAvaiable();
    // One shop offer id, or "" when every pool is empty.
    std::string GetRandomItem() const;
    std::string GetRollItem() const { return GetRandomItem(); }
    bool IsItem(std::string_view id) const;
    bool IsWeapon(std::string_view id) const;

    // New offers made from the catalogue at the run's current day and kill count; null for an unknown id.
    std::shared_ptr<Item> CreateItem(std::string_view id) const;
    std::shared_ptr<WeaponConfig> CreateWeapon(std::string_view id, int32_t stars) const;

    int32_t GetBuyPrice(const Item& item) const;
    int32_t GetBuyPrice(const WeaponConfig& weapon) const;
    int32_t GetSellPrice(const Item& item) const;
    int32_t GetSellPrice(const WeaponConfig& weapon) const;

    void BuyItem(const std::shared_ptr<Item>& item);
    void AddItem(const std::shared_ptr<Item>& item);
    void SellItem(std::string_view id);
    void AddWeapon(std::string_view id) override;
    void AddWeapon(const std::shared_ptr<WeaponConfig>& weapon);
    bool CanBuyWeapon(const WeaponConfig& weapon) const;
    void SellWeapon(const std::shared_ptr<WeaponConfig>& weapon);
    void MergeWeapon(const std::shared_ptr<WeaponConfig>& picked,
                     const std::shared_ptr<WeaponConfig>& target);

    bool IsLockSlot() const { return itemIngames != nullptr && !itemIngames->lstLock.empty(); }
    void LockSlot(const std::shared_ptr<Item>& item);
    void LockSlot(const std::shared_ptr<WeaponConfig>& weapon);
    void Unlock(const std::shared_ptr<Item>& item);
    void Unlock(const std::shared_ptr<WeaponConfig>& weapon);
    void UnlockAllSlot();
    int32_t GetRerollPrice() const override;
    const std::shared_ptr<ItemIngame>& ItemIngames() const override { return itemIngames; }
    const DataItem* ItemCatalogue() const override { return dataItem; }
    const DataWeapon* WeaponCatalogue() const override { return dataWeapon; }

    float DeadShellChance() const;
    float DeadShellDamage() const;
    float DeadShellRadius() const;

private:
    ItemIngame& Inventory();
    float Discount() const;
    int32_t ItemBaseCost(const Item& item) const;
    static const std::vector<std::string>* NonEmpty(
        const std::map<EItemRarity, std::vector<std::string>>& pools, EItemRarity rarity);
    const std::vector<std::string>* PickPool(EItemRarity rarity, bool items) const;
    void ApplyTestWeapons();

};
