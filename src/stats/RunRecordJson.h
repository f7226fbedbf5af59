#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Item.h"
#include "data/LevelUpSkill.h"
#include "data/WeaponConfig.h"
#include "platform/JsonHelpers.h"

// The stored form of the catalogue-derived records a run keeps: member names exactly as the fields,
// enumerations as integers. Found by argument-dependent lookup from the JSON helpers.
void FromJson(const nlohmann::json& json, Item& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const Item& record);
void FromJson(const nlohmann::json& json, WeaponConfig& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const WeaponConfig& record);
void FromJson(const nlohmann::json& json, LevelUpSkill& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const LevelUpSkill& record);

// Owned items and weapons are shared instances (a locked shop offer is the very object on its card), so
// they are stored by value and come back as fresh instances; an absent instance is JSON null.
template <JsonRecord T>
bool JsonDecode(const nlohmann::json& value, std::shared_ptr<T>& out, const std::string& path,
                const JsonIssueHandler& onIssue) {
    auto record = std::make_shared<T>();
    if (!JsonDecode(value, *record, path, onIssue)) return false;
    out = std::move(record);
    return true;
}

template <JsonRecord T>
nlohmann::json JsonEncode(const std::shared_ptr<T>& value) {
    return value == nullptr ? nlohmann::json(nullptr) : ToJson(*value);
}
