#pragma once

#include <map>
#include <string>

#include "data/EItemRarity.h"

// The level-up skill of one base stat: its bonus at each rarity and the texts of its offer card.
struct SkillConfig {
    std::map<EItemRarity, float> dicSkillValue;
    std::string skillName;
    std::string skillDesc;
};
