/*
 * Loads one skill per base attribute and answers queries about its value and name. Read uses
 * ReadEnumMap twice, the outer map going by attribute and the inner one by rarity, and the getters
 * follow the same two steps.
 */
#include "data/DataSkill.h"

#include "data/JsonObject.h"
#include "data/ReadEnumMap.h"

// Returns 0 when either the attribute or the rarity has no entry.
float DataSkill::GetSkillValue(EBaseAttribute attribute, EItemRarity rarity) const {
    const auto skill = dicSkillConfig.find(attribute);
    if (skill == dicSkillConfig.end()) return 0.0f;
    const auto value = skill->second.dicSkillValue.find(rarity);
    return value == skill->second.dicSkillValue.end() ? 0.0f : value->second;
}

std::string_view DataSkill::GetSkillName(EBaseAttribute attribute) const {
    const auto skill = dicSkillConfig.find(attribute);
    // The view points into the stored skillName without copying it, so it must not be used after
    // dicSkillConfig is changed or destroyed.
    return skill == dicSkillConfig.end() ? EnumName(attribute) : std::string_view(skill->second.skillName);
}

void DataSkill::Read(const JsonValue& root, DataSkill& out) {
    JsonObject file = root.AsObject();
    out.dicSkillConfig =
        ReadEnumMap<EBaseAttribute>(file.Field("dicSkillConfig"), "skill", [](const JsonValue& v) {
            JsonObject entry = v.AsObject();
            SkillConfig skill;
            skill.skillName = entry.Field("skillName").AsTextKey();
            skill.skillDesc = entry.Field("skillDesc").AsTextKey();
            skill.dicSkillValue =
                ReadEnumMap<EItemRarity>(entry.Field("dicSkillValue"), "value",
                                         [](const JsonValue& value) { return value.AsFloat(); });
            entry.RejectUnknownFields();
            return skill;
        });
    file.RejectUnknownFields();
}
