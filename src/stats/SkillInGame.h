#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/LevelUpSkill.h"
#include "platform/JsonHelpers.h"

// The run's level, the experience gathered toward the next one and the skills taken, in the order taken.
class SkillInGame {
public:
    int32_t currentLevel = 0;
    float currentExp = 0.0f;
    std::vector<LevelUpSkill> lstOwnedSkill;
};

void FromJson(const nlohmann::json& json, SkillInGame& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const SkillInGame& record);
