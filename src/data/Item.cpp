#include "data/Item.h"

#include <array>

#include "data/CompositeFormat.h"
#include "data/DataSkill.h"

namespace {

std::string_view StatDisplayName(const std::string& statName, const DataSkill& skills) {
    EBaseAttribute attribute{};
    return TryParseEnum(statName, attribute) ? skills.GetSkillName(attribute) : std::string_view(statName);
}

}  // namespace

Item::Item(const ItemDataConfig& entry, const DataSkill& skills, int32_t currentWave, int32_t currentKill)
    : ItemDataConfig(entry), roundObtain(currentWave), killObtain(currentKill) {
    itemDesc = FormatDesc(entry, skills);
}

std::string Item::FormatDesc(const ItemDataConfig& entry, const DataSkill& skills) {
    std::string_view type = entry.valueType;
    std::string_view text = entry.valueString;
    switch (entry.effectType) {
        case EItemEffect::Attribute:
        case EItemEffect::Attribute_Stack:
        case EItemEffect::Attribute_When_Kill:
            type = StatDisplayName(entry.valueType, skills);
            break;
        case EItemEffect::Attribute_Link:
            type = StatDisplayName(entry.valueType, skills);
            text = StatDisplayName(entry.valueString, skills);
            break;
        case EItemEffect::Class_Attribute:
            text = StatDisplayName(entry.valueString, skills);
            break;
        case EItemEffect::Special_Effect:
            break;
    }
    const std::array<FormatArg, DESC_ARG_COUNT> args = {
        type, entry.valueEffect, text, entry.valueChance, entry.valueTime, static_cast<float>(entry.valueHit),
    };
    return CompositeFormat::Format(entry.itemDesc, args);
}
