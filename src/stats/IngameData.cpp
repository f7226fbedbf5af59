/*
 * Converts the run record to and from one JSON object, using the same key for a field in both
 * directions. Most fields pass straight through JsonRead and JsonWrite, while the damage ledger
 * converts itself because its rows must line up with the owned weapons. Problems met while reading
 * go to onIssue and reading carries on with the next field, so the caller decides whether the
 * record is still usable.
 */
#include "stats/IngameData.h"

#include "stats/RunRecordJson.h"

void FromJson(const nlohmann::json& json, IngameData& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "currentCoin", record.currentCoin, onIssue);
    JsonRead(json, "currentWave", record.currentWave, onIssue);
    JsonRead(json, "currentKill", record.currentKill, onIssue);
    JsonRead(json, "currentBossKill", record.currentBossKill, onIssue);
    JsonRead(json, "currentRerollCost", record.currentRerollCost, onIssue);
    JsonRead(json, "currentHeroPiece", record.currentHeroPiece, onIssue);
    JsonRead(json, "adsRevieCount", record.adsRevieCount, onIssue);
    JsonRead(json, "characterId", record.characterId, onIssue);
    JsonRead(json, "itemIngame", record.itemIngame, onIssue);
    JsonRead(json, "skillIngame", record.skillIngame, onIssue);
    // A missing or non-object ledger is passed over without calling onIssue, which matters because
    // IngameDataStore rejects a record on the first reported issue.
    if (const auto ledger = json.find("damageLedger"); ledger != json.end() && ledger->is_object())
        record.damageLedger.FromJson(*ledger, JsonNestedIssues(onIssue, "damageLedger"));
}

nlohmann::json ToJson(const IngameData& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "currentCoin", record.currentCoin);
    JsonWrite(json, "currentWave", record.currentWave);
    JsonWrite(json, "currentKill", record.currentKill);
    JsonWrite(json, "currentBossKill", record.currentBossKill);
    JsonWrite(json, "currentRerollCost", record.currentRerollCost);
    JsonWrite(json, "currentHeroPiece", record.currentHeroPiece);
    JsonWrite(json, "adsRevieCount", record.adsRevieCount);
    JsonWrite(json, "characterId", record.characterId);
    JsonWrite(json, "itemIngame", record.itemIngame);
    JsonWrite(json, "skillIngame", record.skillIngame);
    // A record without an inventory still writes a ledger, against an empty weapon list.
    json["damageLedger"] = record.damageLedger.ToJson(record.itemIngame != nullptr ? record.itemIngame->lstOwnedWeapon
                                                                                  : DamageLedger::OwnedWeapons{});
    return json;
}
