#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/EItemRarity.h"
#include "data/Item.h"
#include "data/WeaponConfig.h"

class LockSlot;

// What one shop card sells: an item or a weapon, never both; neither when nothing could be drawn.
class ShopOffer {
public:
    // The shop's weapons earn a star every SHOP_DAY_STEP days past their rarity, up to SHOP_MAX_STARS;
    // the cosmetic preview of a rolling card may show one star more.
    static constexpr int32_t SHOP_DAY_STEP = 4;
    static constexpr int32_t SHOP_MAX_STARS = 4;
    static constexpr int32_t PREVIEW_DAY_STEP = 5;
    static constexpr int32_t PREVIEW_MAX_STARS = 5;
    // Each further star is this many times rarer than the one before.
    static constexpr float STAR_RARENESS = 3.0f;

    std::shared_ptr<Item> item;
    std::shared_ptr<WeaponConfig> weapon;

    bool IsEmpty() const { return item == nullptr && weapon == nullptr; }
    EItemRarity Rarity() const;
    bool operator==(const ShopOffer& other) const { return item == other.item && weapon == other.weapon; }

    // A fresh offer drawn from the shop pools for the run's current day; the preview draw is the one a
    // rolling card flashes and never sells.
    static ShopOffer Draw();
    static ShopOffer DrawPreview();
    static ShopOffer FromLock(const LockSlot& lock);
    // Star count -> weight, for a weapon of this rarity on this day.
    static std::vector<std::pair<int32_t, float>> StarWeights(int32_t day, EItemRarity rarity, int32_t dayStep,
                                                               int32_t maxStars);

private:
    static ShopOffer Create(int32_t dayStep, int32_t maxStars);
};
