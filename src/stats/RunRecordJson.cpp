/*
 * Turns items, weapon configs and level-up skills into JSON objects and back, with a FromJson and
 * ToJson pair per type. The shared_ptr templates in the header call the item and weapon pairs, and
 * LockSlot and SkillInGame reach the pairs through their own fields. Reading fills a record the
 * caller already made and hands the same issue handler to each field, while writing builds a fresh
 * object. A key is spelled once in each direction, so both spellings have to change together.
 */
#include "stats/RunRecordJson.h"

// Fields are found by key, so the order of these lines does not matter. A new Item field needs a
// line here and one in ToJson, otherwise the round trip drops it.
void FromJson(const nlohmann::json& json, Item& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "ID", record.ID, onIssue);
    JsonRead(json, "itemName", record.itemName, onIssue);
    JsonRead(json, "itemDesc", record.itemDesc, onIssue);
    JsonRead(json, "rarity", record.rarity, onIssue);
    JsonRead(json, "effectType", record.effectType, onIssue);
    JsonRead(json, "valueType", record.valueType, onIssue);
    JsonRead(json, "valueEffect", record.valueEffect, onIssue);
    JsonRead(json, "valueString", record.valueString, onIssue);
    JsonRead(json, "valueChance", record.valueChance, onIssue);
    JsonRead(json, "valueTime", record.valueTime, onIssue);
    JsonRead(json, "valueHit", record.valueHit, onIssue);
    JsonRead(json, "maxBuy", record.maxBuy, onIssue);
    JsonRead(json, "roundObtain", record.roundObtain, onIssue);
    JsonRead(json, "killObtain", record.killObtain, onIssue);
}

nlohmann::json ToJson(const Item& record) {
    // A default-constructed json is null; object() makes the result an object from the start.
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "ID", record.ID);
    JsonWrite(json, "itemName", record.itemName);
    JsonWrite(json, "itemDesc", record.itemDesc);
    JsonWrite(json, "rarity", record.rarity);
    JsonWrite(json, "effectType", record.effectType);
    JsonWrite(json, "valueType", record.valueType);
    JsonWrite(json, "valueEffect", record.valueEffect);
    JsonWrite(json, "valueString", record.valueString);
    JsonWrite(json, "valueChance", record.valueChance);
    JsonWrite(json, "valueTime", record.valueTime);
    JsonWrite(json, "valueHit", record.valueHit);
    JsonWrite(json, "maxBuy", record.maxBuy);
    JsonWrite(json, "roundObtain", record.roundObtain);
    JsonWrite(json, "killObtain", record.killObtain);
    return json;
}

void FromJson(const nlohmann::json& json, WeaponConfig& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "ID", record.ID, onIssue);
    JsonRead(json, "WeaponName", record.WeaponName, onIssue);
    JsonRead(json, "WeaponDesc", record.WeaponDesc, onIssue);
    JsonRead(json, "stars", record.stars, onIssue);
    JsonRead(json, "rarity", record.rarity, onIssue);
    JsonRead(json, "class1", record.class1, onIssue);
    JsonRead(json, "class2", record.class2, onIssue);
    JsonRead(json, "weaponType", record.weaponType, onIssue);
    JsonRead(json, "attackType", record.attackType, onIssue);
    JsonRead(json, "damage", record.damage, onIssue);
    JsonRead(json, "attackSpeed", record.attackSpeed, onIssue);
    JsonRead(json, "range", record.range, onIssue);
    JsonRead(json, "critChance", record.critChance, onIssue);
    JsonRead(json, "pushBack", record.pushBack, onIssue);
    JsonRead(json, "bulletNumb", record.bulletNumb, onIssue);
    // The key repeats the field's spelling letter for letter. Changing it would leave the value in
    // records already saved under a key that is no longer read.
    JsonRead(json, "piecrcing", record.piecrcing, onIssue);
    JsonRead(json, "effectHit", record.effectHit, onIssue);
    JsonRead(json, "specialValueFloat", record.specialValueFloat, onIssue);
    JsonRead(json, "specialValueInt", record.specialValueInt, onIssue);
}

nlohmann::json ToJson(const WeaponConfig& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "ID", record.ID);
    JsonWrite(json, "WeaponName", record.WeaponName);
    JsonWrite(json, "WeaponDesc", record.WeaponDesc);
    JsonWrite(json, "stars", record.stars);
    JsonWrite(json, "rarity", record.rarity);
    // The classes are EWeaponClass values stored as integers, so inserting an enumerator before
    // existing ones would change the class of weapons in records already saved.
    JsonWrite(json, "class1", record.class1);
    JsonWrite(json, "class2", record.class2);
    JsonWrite(json, "weaponType", record.weaponType);
    JsonWrite(json, "attackType", record.attackType);
    JsonWrite(json, "damage", record.damage);
    JsonWrite(json, "attackSpeed", record.attackSpeed);
    JsonWrite(json, "range", record.range);
    JsonWrite(json, "critChance", record.critChance);
    JsonWrite(json, "pushBack", record.pushBack);
    JsonWrite(json, "bulletNumb", record.bulletNumb);
    JsonWrite(json, "piecrcing", record.piecrcing);
    JsonWrite(json, "effectHit", record.effectHit);
    JsonWrite(json, "specialValueFloat", record.specialValueFloat);
    JsonWrite(json, "specialValueInt", record.specialValueInt);
    return json;
}

// SkillInGame holds these by value, so they are read in place and not through the shared_ptr
// overload.
void FromJson(const nlohmann::json& json, LevelUpSkill& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "attributeType", record.attributeType, onIssue);
    JsonRead(json, "rarity", record.rarity, onIssue);
    JsonRead(json, "valueIncrease", record.valueIncrease, onIssue);
}

nlohmann::json ToJson(const LevelUpSkill& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "attributeType", record.attributeType);
    JsonWrite(json, "rarity", record.rarity);
    // The amount is stored with the skill itself, so reading it back needs no catalogue.
    JsonWrite(json, "valueIncrease", record.valueIncrease);
    return json;
}
