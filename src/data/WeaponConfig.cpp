/*
 * Builds an owned weapon by copying the catalogue values and adding its stars' upgrades to the
 * copy, leaving the catalogue entry unchanged.
 */
#include "data/WeaponConfig.h"

#include <algorithm>

WeaponConfig::WeaponConfig(const WeaponDataConfig& entry, int32_t starCount)
    : WeaponValues(entry), stars(std::clamp(starCount, 0, WeaponDataConfig::MAX_STARS)) {
    // Loops to the clamped `stars`, not `starCount`, to stay inside the upgrade table: a count of
    // 7 applies entries 0 to 4, where entry 0 belongs to star 1.
    for (int32_t star = 0; star < stars; ++star) {
        for (const WeaponUpgradeStep& step : entry.starUpgrades[static_cast<size_t>(star)])
            ApplyUpgrade(step);
    }
}

// Adds to the current values and leaves `stars` alone, so applying a step twice counts it twice.
// Whole-number values take `intAmount`, the others `amount`.
void WeaponConfig::ApplyUpgrade(const WeaponUpgradeStep& step) {
    switch (step.upgrade) {
        case EWeaponUpgrade::Add_Damage:
            damage += step.amount;
            break;
        case EWeaponUpgrade::Add_AttackSpeed:
            attackSpeed += step.amount;
            break;
        case EWeaponUpgrade::Add_Piercing:
            piecrcing += step.intAmount;
            break;
        case EWeaponUpgrade::Add_Effect_Hit:
            effectHit += step.intAmount;
            break;
        case EWeaponUpgrade::Add_Special_Float:
            specialValueFloat += step.amount;
            break;
        case EWeaponUpgrade::Add_Special_Int:
            specialValueInt += step.intAmount;
            break;
        case EWeaponUpgrade::Add_Bullet_Numb:
            bulletNumb += step.intAmount;
            break;
        case EWeaponUpgrade::Add_Range:
            range += step.amount;
            break;
    }
}
