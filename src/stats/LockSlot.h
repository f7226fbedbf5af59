#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "platform/JsonHelpers.h"

// A shop offer kept for the next end-of-day screen: exactly one of the two is set.
class LockSlot {
public:
    std::shared_ptr<Item> itemLock;
    std::shared_ptr<WeaponConfig> weaponLock;

    bool IsLock() const { return itemLock != nullptr || weaponLock != nullptr; }
};

// "IsLock" is written for readers of the text but derived again when read.
void FromJson(const nlohmann::json& json, LockSlot& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const LockSlot& record);
