#pragma once

#include <cstdint>
#include <string>

#include "data/EItemEffect.h"
#include "data/EItemRarity.h"

// One catalogue entry of items.json. What the value fields mean depends on effectType:
//   Attribute, Attribute_Stack, Attribute_When_Kill: valueType names an EBaseAttribute, valueEffect the
//     amount (per day owned / per 50 kills for the last two);
//   Attribute_Link: valueType gains valueEffect per started valueHit points of the stat in valueString;
//   Class_Attribute: valueType names an EWeaponClass, valueString the EBaseAttribute it raises;
//   Special_Effect: the ID selects the mechanic (SpecialEffectItems); the values are its numbers.
struct ItemDataConfig {
    // Number of arguments an itemDesc template is filled with: {0} valueType ... {5} valueHit.
    static constexpr int DESC_ARG_COUNT = 6;

    std::string ID;
    std::string itemName;
    std::string itemDesc;
    EItemRarity rarity = EItemRarity::Common;
    EItemEffect effectType = EItemEffect::Attribute;
    std::string valueType;
    float valueEffect = 0.0f;
    std::string valueString;
    float valueChance = 0.0f;
    float valueTime = 0.0f;
    int32_t valueHit = 0;
    // 0 means no limit over the run.
    int32_t maxBuy = 0;
};
