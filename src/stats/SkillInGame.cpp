/*
 * Converts the run's level, experience and taken skills to and from JSON. RunRecordJson.h declares
 * the LevelUpSkill overloads the list's elements need, so it must stay included.
 */
#include "stats/SkillInGame.h"

#include "stats/RunRecordJson.h"

void FromJson(const nlohmann::json& json, SkillInGame& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "currentLevel", record.currentLevel, onIssue);
    JsonRead(json, "currentExp", record.currentExp, onIssue);
    JsonRead(json, "lstOwnedSkill", record.lstOwnedSkill, onIssue);
}

nlohmann::json ToJson(const SkillInGame& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "currentLevel", record.currentLevel);
    JsonWrite(json, "currentExp", record.currentExp);
    JsonWrite(json, "lstOwnedSkill", record.lstOwnedSkill);
    return json;
}
