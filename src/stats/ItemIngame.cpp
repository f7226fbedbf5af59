/*
 * Holds the rules for changing the run's inventory and for turning owned items into bonuses on the
 * StatsController. Weapons are found by object identity but merged by MergesWith, and an upgrade
 * puts a new instance into the same position. Each upgrade or removal of an owned weapon is also
 * reported to the run's damage ledger, before the list shrinks, so that its figures follow the
 * weapon. CalculateAttribute walks the items once per effect kind and hands each to the matching
 * Apply function, which reads the item's text and number fields in its own way.
 */
#include "stats/ItemIngame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "data/DataWeapon.h"
#include "data/SpecialEffectItems.h"
#include "platform/DebugCustom.h"
#include "stats/RunRecordJson.h"
#include "stats/StatsController.h"

namespace {

constexpr int32_t KILLS_PER_STEP = 50;

// Link and class bonuses read what the plain kinds have already added, so the kinds apply in this order.
constexpr std::array<EItemEffect, 6> PASS_ORDER = {
    EItemEffect::Attribute,      EItemEffect::Attribute_Stack, EItemEffect::Attribute_When_Kill,
    EItemEffect::Attribute_Link, EItemEffect::Class_Attribute, EItemEffect::Special_Effect,
};

using SpecialEffect = void (*)(StatsController&, const Item&);

// The lambdas in the table capture nothing, so they convert to plain function pointers and get all
// they need from the two arguments.
struct SpecialEntry {
    std::string_view id;
    SpecialEffect apply;
};

// Effects that use valueEffect scale with the item's data; those that ignore the item add a fixed
// 1 per copy or switch a flag on, where a second copy changes nothing. The array size is part of
// the type, so it must be raised along with a new entry.
const std::array<SpecialEntry, 20> SPECIAL_EFFECTS = {{
    {SpecialEffectItems::ALIEN_TONGUE,
     [](StatsController& s, const Item& i) { s.pickupRange.AddValueCount(i.valueEffect); }},
    {SpecialEffectItems::FIRE_SOUL,
     [](StatsController& s, const Item& i) { s.BurningDamage.AddValue(i.valueEffect); }},
    {SpecialEffectItems::GUN_POWDER,
     [](StatsController& s, const Item& i) { s.ExploseRadius.AddValue(i.valueEffect); }},
    {SpecialEffectItems::COUPON,
     [](StatsController& s, const Item& i) { s.ItemDiscount.AddValue(i.valueEffect); }},
    {SpecialEffectItems::CANNING_FACTORY,
     [](StatsController& s, const Item& i) { s.FoodIncrease.AddValue(i.valueEffect); }},
    {SpecialEffectItems::CAN_OPENER, [](StatsController& s, const Item&) { s.OneHitFood.SetValue(true); }},
    {SpecialEffectItems::FIRE_LIZZARD,
     [](StatsController& s, const Item& i) { s.BurningHit.AddValue(i.valueEffect); }},
    {SpecialEffectItems::PIGGY_BANK,
     [](StatsController& s, const Item& i) { s.CoinBank.AddValue(i.valueEffect); }},
    {SpecialEffectItems::ICE_LIZZARD,
     [](StatsController& s, const Item& i) { s.SlowHit.AddValue(i.valueEffect); }},
    {SpecialEffectItems::DICTIONARY,
     [](StatsController& s, const Item& i) { s.ExpIncrease.AddValue(i.valueEffect); }},
    {SpecialEffectItems::DICE, [](StatsController& s, const Item&) { s.FreeReroll.AddValue(1); }},
    {SpecialEffectItems::UNSTABLE_BLOOD, [](StatsController& s, const Item&) { s.SelfExplose.AddValue(1); }},
    {SpecialEffectItems::FROST_SOUL,
     [](StatsController& s, const Item& i) { s.FrostAura.AddValue(i.valueEffect); }},
    {SpecialEffectItems::ARROW, [](StatsController& s, const Item&) { s.ExtraArrow.AddValue(1); }},
    {SpecialEffectItems::EXPLOSIVE_SHELLS,
     [](StatsController& s, const Item&) { s.DeathExplose.AddValue(1); }},
    {SpecialEffectItems::DEATH_SCYTHE,
     [](StatsController& s, const Item& i) { s.InstanceKill.AddValue(i.valueEffect); }},
    {SpecialEffectItems::DIAMON_SKIN,
     [](StatsController& s, const Item& i) { s.DamageWhenTakeHit.AddValue(i.valueEffect); }},
    {SpecialEffectItems::BERSERKER_SPIRIT,
     [](StatsController& s, const Item& i) { s.DamageWhenLowHp.AddValue(i.valueEffect); }},
    {SpecialEffectItems::TORTOISE_SHELL,
     [](StatsController& s, const Item&) { s.DoubleRegenLowHp.SetValue(true); }},
    {SpecialEffectItems::MAGAZINE, [](StatsController& s, const Item&) { s.GunReload.SetValue(true); }},
}};

// Item data names enums as text. An unknown name is logged with the item's ID and the caller then
// skips that bonus, leaving the other items unaffected.
template <class E>
bool ParseItemEnum(const Item& item, const std::string& text, E& out) {
    if (TryParseEnum(text, out)) return true;
    DebugCustom::LogError("Wrong Id: item " + item.ID + " names no " + std::string(EnumInfo<E>::TYPE_NAME) +
                          " \"" + text + "\"");
    return false;
}

void ApplyAttribute(StatsController& stats, const Item& item, float amount) {
    EBaseAttribute attribute{};
    if (ParseItemEnum(item, item.valueType, attribute)) stats.AddAttribute(attribute, amount);
}

// Here valueString names the attribute that is read and valueType the one that is raised; they may
// differ.
void ApplyLink(StatsController& stats, const Item& item) {
    EBaseAttribute source{};
    if (!ParseItemEnum(item, item.valueString, source)) return;
    if (item.valueHit <= 0) {
        DebugCustom::LogError("Wrong Input data, " + item.ID + " links per " + std::to_string(item.valueHit));
        return;
    }
    // A started step counts as a whole one: a source value of 23 with valueHit 10 gives 2.3,
    // rounded up to 3 steps, and a valueEffect of 2 then adds 6. The check above keeps the divisor
    // positive.
    const float steps = std::ceil(stats.GetBaseAttribute(source) / static_cast<float>(item.valueHit));
    ApplyAttribute(stats, item, steps * item.valueEffect);
}

// The text fields change roles for this kind: valueType names the weapon class and valueString the
// attribute. Both must parse before anything is added.
void ApplyClass(StatsController& stats, const Item& item) {
    EWeaponClass weaponClass{};
    EBaseAttribute attribute{};
    if (ParseItemEnum(item, item.valueType, weaponClass) && ParseItemEnum(item, item.valueString, attribute))
        stats.AddWClassAttribute(weaponClass, attribute, item.valueEffect);
}

// The item's ID, not its text fields, selects the effect. An ID without an entry in the table adds
// nothing and is not logged.
void ApplySpecial(StatsController& stats, const Item& item) {
    for (const SpecialEntry& entry : SPECIAL_EFFECTS) {
        if (entry.id == item.ID) {
            entry.apply(stats, item);
            return;
        }
    }
}

void ApplyItem(StatsController& stats, const Item& item) {
    switch (item.effectType) {
        case EItemEffect::Attribute:
            ApplyAttribute(stats, item, item.valueEffect);
            break;
        case EItemEffect::Attribute_Stack:
            // Grows with each wave since the item was obtained: valueEffect 2, obtained in wave 3,
            // gives 8 in wave 7 and nothing yet in wave 3.
            ApplyAttribute(stats, item,
                           item.valueEffect * static_cast<float>(stats.CurrentWave() - item.roundObtain));
            break;
        case EItemEffect::Attribute_When_Kill:
            // The division happens before the cast to float, so only full steps count: 120 kills
            // since the item was obtained make 2 steps, and 49 make none.
            ApplyAttribute(stats, item,
                           item.valueEffect *
                               static_cast<float>((stats.CurrentKill() - item.killObtain) / KILLS_PER_STEP));
            break;
        case EItemEffect::Attribute_Link:
            ApplyLink(stats, item);
            break;
        case EItemEffect::Class_Attribute:
            ApplyClass(stats, item);
            break;
        case EItemEffect::Special_Effect:
            ApplySpecial(stats, item);
            break;
    }
}

// Null when there is no StatsController or no run record; callers then change the inventory
// without any bookkeeping.
DamageLedger* RunLedger() {
    StatsController* stats = StatsController::Instance();
    return stats != nullptr && stats->ingameData != nullptr ? &stats->ingameData->damageLedger : nullptr;
}

}  // namespace

// In a full inventory the passed weapon is never stored: it is used up by the upgrade of its
// partner, or dropped with a log entry if there is no partner or the catalogue lacks its ID.
void ItemIngame::AddWeapon(std::shared_ptr<WeaponConfig> w, const DataWeapon& catalogue) {
    if (w == nullptr) return;
    if (static_cast<int32_t>(lstOwnedWeapon.size()) < MAX_WEAPON) {
        lstOwnedWeapon.push_back(std::move(w));
        return;
    }
    const int partner = FindMergePartner(*w);
    if (partner < 0) {
        DebugCustom::LogError("Wrong Condition Weapon " + w->ID);
        return;
    }
    std::shared_ptr<WeaponConfig>& slot = lstOwnedWeapon[static_cast<size_t>(partner)];
    // Upgrade overwrites the slot, so this copy keeps the previous instance alive and known until
    // the ledger has handed its row over.
    const std::shared_ptr<const WeaponConfig> old = slot;
    if (!Upgrade(slot, catalogue)) {
        DebugCustom::LogError("Wrong Condition Weapon " + w->ID);
        return;
    }
    // The bought copy was never in the inventory and has no figures to add, hence no partner.
    if (DamageLedger* ledger = RunLedger()) ledger->Replace(old, slot, nullptr);
}

// Mirrors the two ways AddWeapon can take a weapon, so a purchase allowed here is not turned away
// for lack of room; the two must change together.
bool ItemIngame::CanBuyWeapon(const WeaponConfig& w) const {
    return static_cast<int32_t>(lstOwnedWeapon.size()) < MAX_WEAPON || FindMergePartner(w) >= 0;
}

// Target's position receives the upgraded weapon and picked leaves the list. Every check, and the
// catalogue lookup inside Upgrade, comes before the first change, so a false result means the
// inventory is as it was.
bool ItemIngame::MergeWeapon(const std::shared_ptr<WeaponConfig>& picked,
                             const std::shared_ptr<WeaponConfig>& target, const DataWeapon& catalogue) {
    // Dropping a weapon on itself must not turn one weapon into a better one.
    if (picked == nullptr || target == nullptr || picked == target) return false;
    if (!picked->MergesWith(*target)) return false;
    const int pickedIndex = FindWeapon(picked);
    const int targetIndex = FindWeapon(target);
    if (pickedIndex < 0 || targetIndex < 0) return false;
    std::shared_ptr<WeaponConfig>& slot = lstOwnedWeapon[static_cast<size_t>(targetIndex)];
    const std::shared_ptr<const WeaponConfig> old = slot;
    if (!Upgrade(slot, catalogue)) return false;
    // The ledger call must precede the erase: slot refers into the vector, and removing an earlier
    // element would shift another weapon under it. pickedIndex is still right at the erase because
    // the upgrade replaced an element without moving any.
    if (DamageLedger* ledger = RunLedger()) ledger->Replace(old, slot, picked);
    lstOwnedWeapon.erase(lstOwnedWeapon.begin() + pickedIndex);
    return true;
}

// Only positions change, so the ledger is not told; its rows are matched to the new order at the
// next BeginDay or when the record is saved. Swapping a weapon with itself has no effect.
void ItemIngame::SwapWeapon(const std::shared_ptr<WeaponConfig>& picked,
                            const std::shared_ptr<WeaponConfig>& target) {
    const int pickedIndex = FindWeapon(picked);
    const int targetIndex = FindWeapon(target);
    if (pickedIndex < 0 || targetIndex < 0) return;
    std::swap(lstOwnedWeapon[static_cast<size_t>(pickedIndex)],
              lstOwnedWeapon[static_cast<size_t>(targetIndex)]);
}

void ItemIngame::RemoveWeapon(const std::shared_ptr<WeaponConfig>& w) {
    const int index = FindWeapon(w);
    if (index < 0) return;
    // Retiring comes first because w may refer to the very list element that the erase overwrites
    // or destroys.
    if (DamageLedger* ledger = RunLedger()) ledger->Retire(w);
    lstOwnedWeapon.erase(lstOwnedWeapon.begin() + index);
}

// Compares pointers, so one particular instance goes and other copies with the same ID stay. An
// item that is not owned is ignored.
void ItemIngame::RemoveItem(const std::shared_ptr<Item>& i) {
    const auto it = std::find(lstOwnedItem.begin(), lstOwnedItem.end(), i);
    if (it != lstOwnedItem.end()) lstOwnedItem.erase(it);
}

void ItemIngame::AddItem(std::shared_ptr<Item> i) {
    if (i == nullptr) return;
    // The ID has to be checked before the move, which leaves i empty.
    const bool dice = i->ID == SpecialEffectItems::DICE;
    lstOwnedItem.push_back(std::move(i));
    StatsController* stats = StatsController::Instance();
    if (dice && stats != nullptr) stats->AddDice();
}

// Dereferences every entry, as CalculateAttribute does, so the list must hold no null: AddItem
// refuses one and IngameDataStore rejects a stored record containing one.
int32_t ItemIngame::CountItem(std::string_view id) const {
    return static_cast<int32_t>(std::count_if(lstOwnedItem.begin(), lstOwnedItem.end(),
                                              [id](const auto& item) { return item->ID == id; }));
}

// One full walk over the items per kind makes the order of the kinds independent of the order in
// which items were bought. Nothing here resets the totals first, so the caller must start from
// fresh ones or bonuses would be applied twice.
void ItemIngame::CalculateAttribute() const {
    StatsController* stats = StatsController::Instance();
    if (stats == nullptr) return;
    for (EItemEffect pass : PASS_ORDER) {
        for (const auto& item : lstOwnedItem) {
            if (item->effectType == pass) ApplyItem(*stats, *item);
        }
    }
}

// Looks for the same object, not an equal weapon, and gives -1 for null.
int ItemIngame::FindWeapon(const std::shared_ptr<WeaponConfig>& w) const {
    const auto it = std::find(lstOwnedWeapon.begin(), lstOwnedWeapon.end(), w);
    return it == lstOwnedWeapon.end() || w == nullptr ? -1 : static_cast<int>(it - lstOwnedWeapon.begin());
}

// Unlike MergePartnerOf, this does not skip w itself, so it suits a weapon that is not yet owned,
// such as a shop offer.
int ItemIngame::FindMergePartner(const WeaponConfig& w) const {
    for (size_t i = 0; i < lstOwnedWeapon.size(); ++i) {
        const WeaponConfig& owned = *lstOwnedWeapon[i];
        if (owned.MergesWith(w)) return static_cast<int>(i);
    }
    return -1;
}

// Starting the inner loop after target keeps a weapon from pairing with itself. For weapons A, B,
// A, B where equal letters merge, the result is target 0 and picked 2. As picked always lies
// behind target, erasing it does not move target.
std::optional<ItemIngame::MergePair> ItemIngame::FindMergePair() const {
    for (size_t target = 0; target < lstOwnedWeapon.size(); ++target) {
        for (size_t picked = target + 1; picked < lstOwnedWeapon.size(); ++picked) {
            if (lstOwnedWeapon[target]->MergesWith(*lstOwnedWeapon[picked])) return MergePair{target, picked};
        }
    }
    return std::nullopt;
}

// The ownership test also covers a null w, which would otherwise be dereferenced in the loop.
std::shared_ptr<WeaponConfig> ItemIngame::MergePartnerOf(const std::shared_ptr<WeaponConfig>& w) const {
    if (FindWeapon(w) < 0) return nullptr;
    for (const std::shared_ptr<WeaponConfig>& owned : lstOwnedWeapon) {
        if (owned != w && owned->MergesWith(*w)) return owned;
    }
    return nullptr;
}

// Builds a new weapon from the catalogue entry with one star more, so 2 stars become 3, and leaves
// the old object unchanged for anyone still holding it. No star limit is checked here; callers
// must have asked MergesWith first. On failure the slot is untouched.
bool ItemIngame::Upgrade(std::shared_ptr<WeaponConfig>& slot, const DataWeapon& catalogue) {
    const WeaponDataConfig* entry = catalogue.Find(slot->ID);
    if (entry == nullptr) {
        DebugCustom::LogError("Wrong Id " + slot->ID);
        return false;
    }
    slot = std::make_shared<WeaponConfig>(*entry, slot->stars + 1);
    return true;
}

// Restores the lists as stored, without checking IDs, star counts or lock slots; IngameDataStore
// does that once the whole record is read.
void FromJson(const nlohmann::json& json, ItemIngame& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "lstOwnedItem", record.lstOwnedItem, onIssue);
    JsonRead(json, "lstOwnedWeapon", record.lstOwnedWeapon, onIssue);
    JsonRead(json, "lstLock", record.lstLock, onIssue);
}

nlohmann::json ToJson(const ItemIngame& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "lstOwnedItem", record.lstOwnedItem);
    JsonWrite(json, "lstOwnedWeapon", record.lstOwnedWeapon);
    JsonWrite(json, "lstLock", record.lstLock);
    return json;
}
