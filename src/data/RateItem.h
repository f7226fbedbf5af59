#pragma once

#include <map>

#include "data/EItemRarity.h"

// Relative weights of the rarities for one day (shop) or one level (skills); they need not sum to 100.
struct RateItem {
    std::map<EItemRarity, float> dicRate;
};
