/*
 * Draws the offers of the shop cards, for sale or as previews, which differ only in day step and
 * star cap. A random id becomes an item, or a weapon whose stars are picked by weight. A missing
 * controller, id or weapon entry gives an empty offer, so callers check IsEmpty.
 */
#include "screens/ShopOffer.h"

#include <cmath>
#include <string>

#include "progression/ItemController.h"
#include "services/Helper.h"
#include "stats/LockSlot.h"
#include "stats/StatsController.h"

EItemRarity ShopOffer::Rarity() const {
    if (item != nullptr) return item->rarity;
    return weapon != nullptr ? weapon->rarity : EItemRarity::Common;
}

ShopOffer ShopOffer::Draw() {
    return Create(SHOP_DAY_STEP, SHOP_MAX_STARS);
}

ShopOffer ShopOffer::DrawPreview() {
    return Create(PREVIEW_DAY_STEP, PREVIEW_MAX_STARS);
}

ShopOffer ShopOffer::FromLock(const LockSlot& lock) {
    return ShopOffer{lock.itemLock, lock.weaponLock};
}

ShopOffer ShopOffer::Create(int32_t dayStep, int32_t maxStars) {
    const ItemController* items = ItemController::Instance();
    const StatsController* stats = StatsController::Instance();
    if (items == nullptr || stats == nullptr) return {};
    const std::string id = items->GetRandomItem();
    if (id.empty()) return {};
    if (items->IsItem(id)) return ShopOffer{items->CreateItem(id), nullptr};
    const WeaponDataConfig* entry = items->dataWeapon != nullptr ? items->dataWeapon->Find(id) : nullptr;
    if (entry == nullptr) return {};
    const int32_t stars = Helper::From(StarWeights(stats->CurrentWave(), entry->rarity, dayStep, maxStars));
    return ShopOffer{nullptr, items->CreateWeapon(id, stars)};
}

std::vector<std::pair<int32_t, float>> ShopOffer::StarWeights(int32_t day, EItemRarity rarity, int32_t dayStep,
                                                              int32_t maxStars) {
    std::vector<std::pair<int32_t, float>> weights{{0, 1.0f}};
    // With a step of 4, day 6 and a rarity value of 0, a is 6: stars 1 and 2 get weights 1/3 and
    // 1/9, then 6 - 8 falls below 1 and the loop ends. Zero stars stays possible at weight 1.
    const int32_t a = day - dayStep * static_cast<int32_t>(rarity);
    if (a < 1) return weights;
    for (int32_t k = 1; k <= maxStars; ++k) {
        weights.emplace_back(k, std::pow(STAR_RARENESS, -static_cast<float>(k)));
        if (a - dayStep * k < 1) break;
    }
    return weights;
}
