#pragma once

#include <map>
#include <string_view>

#include "data/EBaseAttribute.h"
#include "data/EItemRarity.h"
#include "data/JsonValue.h"
#include "data/SkillConfig.h"

// skills.json: one skill per base stat. Loading guarantees a value for every (stat, rarity) pair.
class DataSkill {
public:
    std::map<EBaseAttribute, SkillConfig> dicSkillConfig;

    float GetSkillValue(EBaseAttribute attribute, EItemRarity rarity) const;
    // The text key of the stat's display name (the raw stat name when no skill has it); items write
    // its text in place of the raw stat name.
    std::string_view GetSkillName(EBaseAttribute attribute) const;

    static void Read(const JsonValue& root, DataSkill& out);
};
