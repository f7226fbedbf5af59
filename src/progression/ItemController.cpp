/*
 * Runs the shop and the player's inventory during a run: it fills the pools of offers, prices
 * them, and carries out buying, selling, merging and locking. UseCatalogues supplies the data
 * first, then GetListAvaiable builds the pools from which GetRandomItem draws an id, and
 * CreateItem or CreateWeapon turns that id into an object. Changes go to the shared ItemIngame,
 * and events tell listeners about coins, items and weapons. Coins and the discount live in
 * StatsController, and without it sales and item purchases do nothing.
 */
#include "progression/ItemController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Constant.h"
#include "data/GameData.h"
#include "data/SpecialEffectItems.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "stats/PlayerTuning.h"
#include "stats/StatsController.h"

namespace {

void Emit(std::string_view name) {
    Engine::Instance()->events().Emit(name);
}

// A price never turns into a payment to the player, whatever discount the run has piled up.
int32_t Price(float value) {
    // The fraction is cut off, not rounded: 12.9 costs 12. A discount of 120 on a cost of 50 gives
    // -10, which becomes 0.
    return std::max(0, static_cast<int32_t>(value));
}

// Each star doubles the value: 0 stars give 1, 3 stars give 8.
float StarFactor(int32_t stars) {
    return std::ldexp(1.0f, stars);
}

}  // namespace

// Registers this object as the run's inventory for code that knows only the RunInventory
// interface; OnDestroyed has to release it so that the registry keeps no dangling pointer.
void ItemController::OnAwake() {
    engine().registry().Set<RunInventory>(this);
}

void ItemController::OnDestroyed() {
    engine().registry().Release<RunInventory>(this);
}

void ItemController::NewGame() {
    itemIngames = std::make_shared<ItemIngame>();
}

// Null is accepted; Inventory() then creates an empty inventory on first use.
void ItemController::LoadData(std::shared_ptr<ItemIngame> data) {
    itemIngames = std::move(data);
}

void ItemController::CalculateAttribute() {
    // Called for its side effect: it makes sure itemIngames exists, which the next two lines rely
    // on. Test weapons go in before the attributes are calculated so that the calculation sees
    // them.
    Inventory();
    ApplyTestWeapons();
    itemIngames->CalculateAttribute();
    GetDicShow();
}

void ItemController::GetDicShow() {
    ItemIngame& inventory = Inventory();
    // This reorders the inventory itself, not a copy. The stable sort keeps items of equal rarity
    // in their existing order, so the display does not shuffle between calls.
    std::stable_sort(inventory.lstOwnedItem.begin(), inventory.lstOwnedItem.end(),
                     [](const auto& a, const auto& b) { return a->rarity < b->rarity; });
    // Copies are folded into one entry with a count, in order of first appearance: items A, A, B
    // become A with 2 and B with 1.
    dicShow.clear();
    for (const auto& item : inventory.lstOwnedItem) {
        auto shown =
            std::find_if(dicShow.begin(), dicShow.end(), [&](const auto& e) { return e.first == item->ID; });
        if (shown == dicShow.end()) {
            dicShow.emplace_back(item->ID, 1);
        } else {
            ++shown->second;
        }
    }
    // DeadShell points into the item catalogue and doubles as the flag for owning the shells; the
    // DeadShell methods return 0 while it is null. Selling the last one clears it here.
    const bool ownsShell = inventory.CountItem(SpecialEffectItems::EXPLOSIVE_SHELLS) > 0;
    DeadShell =
        ownsShell && dataItem != nullptr ? dataItem->Find(SpecialEffectItems::EXPLOSIVE_SHELLS) : nullptr;
}

// Rebuilds both pools from the catalogues and the current inventory. An id appears once per
// available copy, so more copies make it more likely to be drawn. The result reflects the weapon
// restrictions and owned items at the time of the call.
void ItemController::GetListAvaiable() {
    dicAvalidItem.clear();
    dicAvalidWeapon.clear();
    for (EItemRarity rarity : EnumValues<EItemRarity>()) {
        dicAvalidItem[rarity];
        dicAvalidWeapon[rarity];
    }
    const ItemIngame& inventory = Inventory();
    if (dataItem != nullptr) {
        for (const auto& [id, entry] : dataItem->dictItem) {
            // A maxBuy of 0 means no limit. With a maxBuy of 3 and one owned, two copies go in;
            // once the limit is reached the loop adds none.
            const int32_t copies = entry.maxBuy != 0 ? entry.maxBuy - inventory.CountItem(id) : POOL_COPIES;
            auto& pool = dicAvalidItem[entry.rarity];
            for (int32_t i = 0; i < copies; ++i) pool.push_back(id);
        }
    }
    if (dataWeapon == nullptr) return;
    const StatsController* stats = StatsController::Instance();
    const bool onlyMele = stats != nullptr && stats->OnlyMeleWeapon.Value();
    const bool onlyRange = stats != nullptr && stats->OnlyRangeWeapon.Value();
    for (const auto& [id, weaponTemplate] : dataWeapon->dicWeaponPref) {
        const WeaponDataConfig* entry = dataWeapon->Find(id);
        if (entry == nullptr) continue;
        // If both restrictions are active, the melee one wins, since the range test applies only
        // without it.
        if (onlyMele && entry->weaponType != EWeaponType::Mele) continue;
        if (!onlyMele && onlyRange && entry->weaponType != EWeaponType::Range) continue;
        auto& pool = dicAvalidWeapon[entry->rarity];
        for (int32_t i = 0; i < POOL_COPIES; ++i) pool.push_back(id);
    }
}

// Draws a rarity by the current wave's weights, then items or weapons with equal chance, then one
// copy from the pool. The copy stays in the pool until AddItem removes it, so the same id can be
// offered twice. An empty string means there is no offer.
std::string ItemController::GetRandomItem() const {
    const StatsController* stats = StatsController::Instance();
    if (dataRate == nullptr || stats == nullptr) return {};
    Helper::WeightMap<EItemRarity> weights;
    for (const auto& [rarity, weight] : dataRate->GetLevelItemRate(stats->CurrentWave()).dicRate)
        weights.emplace_back(rarity, weight);
    const EItemRarity rarity = Helper::From(weights);
    const bool items = Engine::Instance()->random().Range(0, 2) == 1;
    const std::vector<std::string>* pool = PickPool(rarity, items);
    if (pool == nullptr) {
        DebugCustom::LogWarning("Shop pools are empty: no offer");
        return {};
    }
    return (
        *pool)[static_cast<size_t>(Engine::Instance()->random().Range(0, static_cast<int>(pool->size())))];
}

// The drawn pool when it has copies left; otherwise the other kind of the same rarity, then the nearest
// rarities (the lower one first, so a sold-out pool never hands out a better rarity before a worse one).
const std::vector<std::string>* ItemController::PickPool(EItemRarity rarity, bool items) const {
    const int32_t drawn = static_cast<int32_t>(rarity);
    const int32_t first = EnumInfo<EItemRarity>::FIRST;
    const int32_t last = first + EnumCount<EItemRarity>() - 1;
    // Searches outward from the drawn rarity. If the rarities ran from 0 to 3 and 2 was drawn, the
    // order would be 2, 1, 3, 0. Computing `last` from the count requires enum values without
    // gaps.
    for (int32_t distance = 0; distance <= last - first; ++distance) {
        for (int32_t candidate : {drawn - distance, drawn + distance}) {
            if (candidate < first || candidate > last) continue;
            const EItemRarity r = static_cast<EItemRarity>(candidate);
            const auto* preferred = NonEmpty(items ? dicAvalidItem : dicAvalidWeapon, r);
            if (preferred != nullptr) return preferred;
            const auto* other = NonEmpty(items ? dicAvalidWeapon : dicAvalidItem, r);
            if (other != nullptr) return other;
            // At distance 0 both candidates are the same rarity, so the second pass would repeat
            // the first.
            if (distance == 0) break;
        }
    }
    return nullptr;
}

// The pointer leads into the map, so it must be used before the pools are changed or rebuilt.
const std::vector<std::string>* ItemController::NonEmpty(
    const std::map<EItemRarity, std::vector<std::string>>& pools, EItemRarity rarity) {
    const auto it = pools.find(rarity);
    return it == pools.end() || it->second.empty() ? nullptr : &it->second;
}

bool ItemController::IsItem(std::string_view id) const {
    return dataItem != nullptr && dataItem->Find(id) != nullptr;
}

bool ItemController::IsWeapon(std::string_view id) const {
    return dataWeapon != nullptr && dataWeapon->Find(id) != nullptr;
}

std::shared_ptr<Item> ItemController::CreateItem(std::string_view id) const {
    const ItemDataConfig* entry = dataItem != nullptr ? dataItem->Find(id) : nullptr;
    if (entry == nullptr || dataSkill == nullptr) {
        DebugCustom::LogError("Wrong Id " + std::string(id));
        return nullptr;
    }
    // The item receives the wave and kill count at its creation, or zeros when there are no stats.
    // It belongs to nobody until AddItem is called.
    const StatsController* stats = StatsController::Instance();
    const int32_t wave = stats != nullptr ? stats->CurrentWave() : 0;
    const int32_t kill = stats != nullptr ? stats->CurrentKill() : 0;
    return std::make_shared<Item>(*entry, *dataSkill, wave, kill);
}

std::shared_ptr<WeaponConfig> ItemController::CreateWeapon(std::string_view id, int32_t stars) const {
    const WeaponDataConfig* entry = dataWeapon != nullptr ? dataWeapon->Find(id) : nullptr;
    if (entry == nullptr) {
        DebugCustom::LogError("Wrong Id " + std::string(id));
        return nullptr;
    }
    return std::make_shared<WeaponConfig>(*entry, stars);
}

// With a discount of 20, an item costing 50 is sold for 40.
int32_t ItemController::GetBuyPrice(const Item& item) const {
    return Price((100.0f - Discount()) * static_cast<float>(ItemBaseCost(item)) / 100.0f);
}

int32_t ItemController::GetBuyPrice(const WeaponConfig& weapon) const {
    const float cost =
        dataCost != nullptr ? static_cast<float>(dataCost->GetWeaponCost(weapon.rarity)) : 0.0f;
    // The fraction is dropped before the stars multiply the price. A cost of 25 with a discount of
    // 10 gives 22.5, cut to 22; two stars make that 88, not 90.
    return Price((100.0f - Discount()) * cost / 100.0f) * static_cast<int32_t>(StarFactor(weapon.stars));
}

// The discount lowers the resale value as well as the purchase price.
int32_t ItemController::GetSellPrice(const Item& item) const {
    return Price(static_cast<float>(ItemBaseCost(item)) * RESALE_FACTOR * (100.0f - Discount()) / 100.0f);
}

int32_t ItemController::GetSellPrice(const WeaponConfig& weapon) const {
    const float cost =
        dataCost != nullptr ? static_cast<float>(dataCost->GetWeaponCost(weapon.rarity)) : 0.0f;
    // Unlike the purchase price, the stars are multiplied in first and the fraction is dropped
    // once, at the end.
    return Price(StarFactor(weapon.stars) * cost * RESALE_FACTOR * (100.0f - Discount()) / 100.0f);
}

// Takes the price without comparing it with the balance, so the caller decides beforehand whether
// the player can pay. The price uses the discount in force before the item is added.
void ItemController::BuyItem(const std::shared_ptr<Item>& item) {
    StatsController* stats = StatsController::Instance();
    if (item == nullptr || stats == nullptr) return;
    stats->AddCoin(-GetBuyPrice(*item));
    Emit(Constant::ON_COINS_CHANGE);
    AddItem(item);
}

// Adds an item without charging for it. One copy leaves the pool so that limited items run out; if
// none is listed there, the item is still added.
void ItemController::AddItem(const std::shared_ptr<Item>& item) {
    if (item == nullptr) return;
    auto& pool = dicAvalidItem[item->rarity];
    const auto copy = std::find(pool.begin(), pool.end(), item->ID);
    if (copy != pool.end()) pool.erase(copy);
    SoundManager::Play(&SoundManager::upgradeSfx);
    Inventory().AddItem(item);
    Emit(Constant::ON_ITEM_CHANGE);
    GetDicShow();
}

void ItemController::SellItem(std::string_view id) {
    ItemIngame& inventory = Inventory();
    const auto owned = std::find_if(inventory.lstOwnedItem.begin(), inventory.lstOwnedItem.end(),
                                    [id](const auto& item) { return item->ID == id; });
    StatsController* stats = StatsController::Instance();
    if (owned == inventory.lstOwnedItem.end() || stats == nullptr) return;
    // Holds its own reference, because removing the item from the list invalidates `owned` and
    // could otherwise destroy the item. The copy does not return to the pool until GetListAvaiable
    // runs again.
    const std::shared_ptr<Item> item = *owned;
    stats->AddCoin(GetSellPrice(*item));
    Emit(Constant::ON_COINS_CHANGE);
    inventory.RemoveItem(item);
    Emit(Constant::ON_ITEM_CHANGE);
    GetDicShow();
}

// Adds a weapon without stars, with neither sound nor event, so a caller that needs listeners to
// know must tell them.
void ItemController::AddWeapon(std::string_view id) {
    if (dataWeapon == nullptr) return;
    std::shared_ptr<WeaponConfig> weapon = CreateWeapon(id, 0);
    if (weapon != nullptr) Inventory().AddWeapon(std::move(weapon), *dataWeapon);
}

// Does not take any coins; payment is up to the caller.
void ItemController::AddWeapon(const std::shared_ptr<WeaponConfig>& weapon) {
    if (dataWeapon == nullptr || weapon == nullptr) return;
    SoundManager::Play(&SoundManager::upgradeSfx);
    Inventory().AddWeapon(weapon, *dataWeapon);
    Emit(Constant::ON_WEAPON_CHANGE);
}

bool ItemController::CanBuyWeapon(const WeaponConfig& weapon) const {
    // A const method cannot create the inventory, so a missing one is treated as setting no limit.
    return itemIngames == nullptr || itemIngames->CanBuyWeapon(weapon);
}

void ItemController::SellWeapon(const std::shared_ptr<WeaponConfig>& weapon) {
    ItemIngame& inventory = Inventory();
    StatsController* stats = StatsController::Instance();
    const auto& owned = inventory.lstOwnedWeapon;
    // Selling pays, so only a weapon that is really owned may be sold.
    if (weapon == nullptr || stats == nullptr || std::find(owned.begin(), owned.end(), weapon) == owned.end())
        return;
    stats->AddCoin(GetSellPrice(*weapon));
    Emit(Constant::ON_COINS_CHANGE);
    inventory.RemoveWeapon(weapon);
    Emit(Constant::ON_WEAPON_CHANGE);
}

void ItemController::MergeWeapon(const std::shared_ptr<WeaponConfig>& picked,
                                 const std::shared_ptr<WeaponConfig>& target) {
    if (dataWeapon == nullptr) return;
    ItemIngame& inventory = Inventory();
    // A pair that cannot be merged swaps places instead. Either way the weapons may have changed,
    // so the event is sent for both, but the sound marks only a merge.
    if (inventory.MergeWeapon(picked, target, *dataWeapon)) {
        SoundManager::Play(&SoundManager::upgradeSfx);
    } else {
        inventory.SwapWeapon(picked, target);
    }
    Emit(Constant::ON_WEAPON_CHANGE);
}

void ItemController::LockSlot(const std::shared_ptr<Item>& item) {
    // A lock fills one of its two pointers and leaves the other null. The leading :: names the
    // struct, which this method's own name would otherwise hide.
    if (item != nullptr) Inventory().lstLock.push_back(::LockSlot{item, nullptr});
}

void ItemController::LockSlot(const std::shared_ptr<WeaponConfig>& weapon) {
    if (weapon != nullptr) Inventory().lstLock.push_back(::LockSlot{nullptr, weapon});
}

void ItemController::Unlock(const std::shared_ptr<Item>& item) {
    auto& locks = Inventory().lstLock;
    const auto it =
        std::find_if(locks.begin(), locks.end(), [&](const ::LockSlot& s) { return s.itemLock == item; });
    // The null test matters: weapon locks have a null itemLock, so a null item would match one of
    // them and release the wrong slot.
    if (item != nullptr && it != locks.end()) locks.erase(it);
}

void ItemController::Unlock(const std::shared_ptr<WeaponConfig>& weapon) {
    auto& locks = Inventory().lstLock;
    const auto it =
        std::find_if(locks.begin(), locks.end(), [&](const ::LockSlot& s) { return s.weaponLock == weapon; });
    // Likewise, a null weapon would match the lock of an item.
    if (weapon != nullptr && it != locks.end()) locks.erase(it);
}

void ItemController::UnlockAllSlot() {
    Inventory().lstLock.clear();
}

int32_t ItemController::GetRerollPrice() const {
    const StatsController* stats = StatsController::Instance();
    if (stats == nullptr) return 0;
    // Only quotes the price; using up a free reroll is left to the caller.
    return stats->currentFreeReroll > 0 ? 0 : stats->CurrentRerollCost();
}

float ItemController::DeadShellChance() const {
    const StatsController* stats = StatsController::Instance();
    if (DeadShell == nullptr || stats == nullptr) return 0.0f;
    // The chance grows in proportion to DeathExplose, so a value of 2 doubles it.
    return DeadShell->valueChance * static_cast<float>(stats->DeathExplose.Value());
}

float ItemController::DeadShellDamage() const {
    return DeadShell == nullptr ? 0.0f : DeadShell->valueEffect;
}

float ItemController::DeadShellRadius() const {
    const StatsController* stats = StatsController::Instance();
    const PlayerTuning* tuning = PlayerTuning::Instance();
    // The ratio is a divisor below, so zero or less ends here with no radius.
    if (DeadShell == nullptr || stats == nullptr || tuning == nullptr || tuning->RangeRatio() <= 0.0f)
        return 0.0f;
    // ExploseRadius is a percentage on top of the base. A valueHit of 300 with a ratio of 100 and
    // a bonus of 50 gives 3 times 1.5, which is 4.5.
    return static_cast<float>(DeadShell->valueHit) / tuning->RangeRatio() *
           (stats->ExploseRadius.Value() + 100.0f) / 100.0f;
}

// Creates the inventory on first use, so callers need no null check. Do not keep the reference
// across NewGame or LoadData, which replace the object.
ItemIngame& ItemController::Inventory() {
    if (itemIngames == nullptr) itemIngames = std::make_shared<ItemIngame>();
    return *itemIngames;
}

// A percentage, where 20 means a fifth off; it is 0 without stats.
float ItemController::Discount() const {
    const StatsController* stats = StatsController::Instance();
    return stats != nullptr ? stats->ItemDiscount.Value() : 0.0f;
}

// Items are priced by their catalogue rarity, so a stored copy cannot carry a price of its own.
int32_t ItemController::ItemBaseCost(const Item& item) const {
    if (dataCost == nullptr) return 0;
    const ItemDataConfig* entry = dataItem != nullptr ? dataItem->Find(item.ID) : nullptr;
    // The item's own rarity counts only when the catalogue no longer knows its id.
    return dataCost->GetItemCost(entry != nullptr ? entry->rarity : item.rarity);
}

// Replaces all owned weapons with the test list while test mode is on, and does so at every
// CalculateAttribute. It needs an existing inventory. Ids that are not in the catalogue are logged
// by CreateWeapon and skipped.
void ItemController::ApplyTestWeapons() {
    const PlayerTuning* tuning = PlayerTuning::Instance();
    if (tuning == nullptr || !tuning->TestWeapon() || dataWeapon == nullptr) return;
    itemIngames->lstOwnedWeapon.clear();
    for (const std::string& id : tuning->TestWeapons()) {
        std::shared_ptr<WeaponConfig> weapon = CreateWeapon(id, 0);
        if (weapon != nullptr) itemIngames->lstOwnedWeapon.push_back(std::move(weapon));
    }
}

// Keeps pointers, not copies, so `data` must outlive this controller's use of it. DeadShell also
// points into these catalogues.
void ItemController::UseCatalogues(const GameData& data) {
    dataItem = &data.dataItem;
    dataWeapon = &data.dataWeapon;
    dataRate = &data.dataRate;
    dataCost = &data.dataCost;
    dataSkill = &data.dataSkill;
}
