#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "stats/ItemIngame.h"

class DataItem;
class DataWeapon;

// What the run's numbers ask of the item controller: the inventory shared with the run record, the
// catalogues the record is read against, the items' share of the totals and the reroll price. The item
// controller, which sits above the statistics, serves it through the world.
class RunInventory {
public:
    static RunInventory* Instance() { return Engine::Current<RunInventory>(); }

    virtual void NewGame() = 0;
    virtual void LoadData(std::shared_ptr<ItemIngame> data) = 0;
    virtual void CalculateAttribute() = 0;
    virtual void AddWeapon(std::string_view id) = 0;
    virtual int32_t GetRerollPrice() const = 0;
    // Null before a run's inventory exists.
    virtual const std::shared_ptr<ItemIngame>& ItemIngames() const = 0;
    virtual const DataItem* ItemCatalogue() const = 0;
    virtual const DataWeapon* WeaponCatalogue() const = 0;

protected:
    RunInventory() = default;
    ~RunInventory() = default;
};
