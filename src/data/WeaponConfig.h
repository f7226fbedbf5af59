#pragma once

#include <cstdint>

#include "data/WeaponDataConfig.h"
#include "data/WeaponUpgradeStep.h"
#include "data/WeaponValues.h"

// An owned weapon: the catalogue values with the upgrades of its stars already added.
struct WeaponConfig : WeaponValues {
    int32_t stars = 0;

    WeaponConfig() = default;
    // starCount is kept within 0..5; the upgrades of star 1 up to that star are applied in order.
    WeaponConfig(const WeaponDataConfig& entry, int32_t starCount);

    void ApplyUpgrade(const WeaponUpgradeStep& step);
    // Two copies of the same weapon with the same stars, below the top star, merge into one.
    bool MergesWith(const WeaponConfig& other) const {
        return ID == other.ID && stars == other.stars && stars < WeaponDataConfig::MAX_STARS;
    }
};
