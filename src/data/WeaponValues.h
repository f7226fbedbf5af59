#pragma once

#include <cstdint>
#include <string>

#include "data/EAttackType.h"
#include "data/EItemRarity.h"
#include "data/EWeaponClass.h"
#include "data/EWeaponType.h"

// The values a catalogue weapon and an owned weapon share. Ranges are in attribute points
// (world units = range / rangeRatio + baseRange); attackSpeed is attacks per second.
struct WeaponValues {
    std::string ID;
    std::string WeaponName;
    std::string WeaponDesc;
    EItemRarity rarity = EItemRarity::Common;
    EWeaponClass class1 = EWeaponClass::None;
    EWeaponClass class2 = EWeaponClass::None;
    EWeaponType weaponType = EWeaponType::Mele;
    EAttackType attackType = EAttackType::Sweep;
    float damage = 0.0f;
    float attackSpeed = 0.0f;
    float range = 0.0f;
    float critChance = 0.0f;
    float pushBack = 0.0f;
    int32_t bulletNumb = 0;
    int32_t piecrcing = 0;
    int32_t effectHit = 0;
    float specialValueFloat = 0.0f;
    int32_t specialValueInt = 0;
};
