/*
 * Maps the display options to and from a JSON object, one member per option. Both functions cover
 * the same six options under the same keys; a key renamed in only one of them would be written but
 * not read back, and that choice would fall to its default on loading.
 */
#include "services/DisplayOptions.h"

void FromJson(const nlohmann::json& json, DisplayOptions& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "damageNumbers", record.damageNumbers, onIssue);
    JsonRead(json, "screenShake", record.screenShake, onIssue);
    JsonRead(json, "reducedFlashes", record.reducedFlashes, onIssue);
    JsonRead(json, "colourBlindRarity", record.colourBlindRarity, onIssue);
    JsonRead(json, "largeText", record.largeText, onIssue);
    JsonRead(json, "weatherEffects", record.weatherEffects, onIssue);
}

nlohmann::json ToJson(const DisplayOptions& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "damageNumbers", record.damageNumbers);
    JsonWrite(json, "screenShake", record.screenShake);
    JsonWrite(json, "reducedFlashes", record.reducedFlashes);
    JsonWrite(json, "colourBlindRarity", record.colourBlindRarity);
    JsonWrite(json, "largeText", record.largeText);
    JsonWrite(json, "weatherEffects", record.weatherEffects);
    return json;
}
