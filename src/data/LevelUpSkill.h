#pragma once

#include "data/EBaseAttribute.h"
#include "data/EItemRarity.h"

// A level-up skill offered or owned in a run: a flat bonus to one base stat.
struct LevelUpSkill {
    EBaseAttribute attributeType = EBaseAttribute::Hp;
    EItemRarity rarity = EItemRarity::Common;
    float valueIncrease = 0.0f;

    LevelUpSkill() = default;
    LevelUpSkill(EBaseAttribute attribute, EItemRarity skillRarity, float value)
        : attributeType(attribute), rarity(skillRarity), valueIncrease(value) {}
};
