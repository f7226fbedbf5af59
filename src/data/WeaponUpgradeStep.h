#pragma once

#include <cstdint>

#include "data/EWeaponUpgrade.h"

// One "{Name:amount}" pair of a star-upgrade string. Upgrades of integer fields carry intAmount,
// the others amount.
struct WeaponUpgradeStep {
    EWeaponUpgrade upgrade = EWeaponUpgrade::Add_Damage;
    float amount = 0.0f;
    int32_t intAmount = 0;

    static constexpr bool IsIntegerUpgrade(EWeaponUpgrade u) {
        return u == EWeaponUpgrade::Add_Piercing || u == EWeaponUpgrade::Add_Effect_Hit ||
               u == EWeaponUpgrade::Add_Special_Int || u == EWeaponUpgrade::Add_Bullet_Numb;
    }
};
