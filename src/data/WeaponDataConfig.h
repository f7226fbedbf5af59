#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/WeaponUpgradeStep.h"
#include "data/WeaponValues.h"

// One catalogue entry of weapons.json: base values and the upgrade applied by each star.
struct WeaponDataConfig : WeaponValues {
    static constexpr int MAX_STARS = 5;

    std::string star1Upgrade;
    std::string star2Upgrade;
    std::string star3Upgrade;
    std::string star4Upgrade;
    std::string star5Upgrade;
    // The five strings above, parsed when the catalogue loads: starUpgrades[0] is star 1.
    std::array<std::vector<WeaponUpgradeStep>, MAX_STARS> starUpgrades;
};
