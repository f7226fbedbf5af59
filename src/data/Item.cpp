/*
 * Turns a catalogue entry into an item of a run, with its description written out. The constructor
 * copies the entry, notes the wave and kill count, then replaces the inherited itemDesc, a text
 * key until then, with the result of FormatDesc. FormatDesc therefore has to be given a catalogue
 * entry, not a finished Item.
 */
#include "data/Item.h"

#include <array>

#include "data/CompositeFormat.h"
#include "data/DataSkill.h"
#include "data/TextKey.h"

namespace {

std::string StatDisplayName(const std::string& statName, const DataSkill& skills) {
    // A name that is no EBaseAttribute member comes back unchanged.
    EBaseAttribute attribute{};
    return TryParseEnum(statName, attribute) ? TextKey::Text(skills.GetSkillName(attribute)) : statName;
}

}  // namespace

Item::Item(const ItemDataConfig& entry, const DataSkill& skills, int32_t currentWave, int32_t currentKill)
    : ItemDataConfig(entry), roundObtain(currentWave), killObtain(currentKill) {
    itemDesc = FormatDesc(entry, skills);
}

std::string Item::FormatDesc(const ItemDataConfig& entry, const DataSkill& skills) {
    std::string type = entry.valueType;
    std::string text = entry.valueString;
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
    // The order fixes the placeholder numbers, so {3} is valueChance. The views point into the
    // locals `type` and `text`, which outlive the Format call.
    const std::array<FormatArg, DESC_ARG_COUNT> args = {
        std::string_view(type), entry.valueEffect, std::string_view(text),
        entry.valueChance,      entry.valueTime,   static_cast<float>(entry.valueHit),
    };
    return CompositeFormat::Format(TextKey::Text(entry.itemDesc), args);
}
