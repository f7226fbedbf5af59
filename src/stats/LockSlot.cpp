/*
 * Converts a locked shop offer to and from JSON. Both pointers go through the shared_ptr overloads
 * of RunRecordJson.h, so that include must stay although nothing here names it.
 */
#include "stats/LockSlot.h"

#include "stats/RunRecordJson.h"

void FromJson(const nlohmann::json& json, LockSlot& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "itemLock", record.itemLock, onIssue);
    JsonRead(json, "weaponLock", record.weaponLock, onIssue);
}

nlohmann::json ToJson(const LockSlot& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "itemLock", record.itemLock);
    JsonWrite(json, "weaponLock", record.weaponLock);
    JsonWrite(json, "IsLock", record.IsLock());
    return json;
}
