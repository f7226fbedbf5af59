#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/EIdChar.h"
#include "platform/JsonHelpers.h"
#include "stats/DamageLedger.h"
#include "stats/ItemIngame.h"
#include "stats/SkillInGame.h"

// The run record: everything needed to replay the day in progress after the application was closed.
// It keeps the sources of the totals, never the totals. While a run is live, the inventory and the
// skills are the very objects the item and skill controllers change.
class IngameData {
public:
    int32_t currentCoin = 0;
    // Days started so far; in a stored record, the days completed.
    int32_t currentWave = 0;
    int32_t currentKill = 0;
    int32_t currentBossKill = 0;
    int32_t currentRerollCost = 0;
    int32_t currentHeroPiece = 0;
    int32_t adsRevieCount = 0;
    EIdChar characterId = EIdChar::Char_1;
    std::shared_ptr<ItemIngame> itemIngame;
    std::shared_ptr<SkillInGame> skillIngame;
    // A record saved before the ledger existed loads with empty figures.
    DamageLedger damageLedger;
};

void FromJson(const nlohmann::json& json, IngameData& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const IngameData& record);
