#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/EBaseAttribute.h"
#include "data/EItemRarity.h"
#include "data/EffectConfig.h"
#include "data/JsonValue.h"
#include "data/PickupConfig.h"
#include "platform/Color.h"

class DataSound;

// The shared visual templates and tuning of the game. Templates and sprites are referred to by name
// (scene templates and procedural sprites); an empty name means none is authored.
struct DataSprite {
    std::string textImpactParent;
    std::string textDamagePrefabs;
    float fadeTime = 0.2f;
    Color normalHitColor{1, 1, 1, 1};
    Color critHitColor{1, 0, 0, 1};
    Color healTextColor{0, 1, 0, 1};
    Color playerHitTextColor{1, 0, 0, 1};
    Color missTextColor{1, 0, 0, 1};
    float missTextSize = 25.0f;
    float missTextTime = 2.5f;
    float normalTextSize = 18.0f;
    float critTextSize = 25.0f;
    float healTextSize = 20.0f;
    float playerHitTextSize = 20.0f;
    float normalTextTime = 1.5f;
    float critTextTime = 2.5f;
    float textRandomOffset = 0.25f;

    std::string ingameItemPrefabs;
    std::string coinItemPrfabs;
    std::string chestInGamePrefabs;
    std::string bossChestDirection;
    std::string fxItem;
    std::string fxReviceChest;
    float itemFlySpeed = 0.0f;
    float itemFlySpeedIncrease = 0.0f;
    float itemFlyTime = 0.0f;
    float flyBackDistance = 1.5f;

    std::string iconSmallCoin;
    std::string iconHeal;
    std::string iconBossChest;
    std::string iconKey;
    int32_t coinSO = 0;
    int32_t itemSO = 0;
    int32_t bossChestSO = 0;

    std::map<EBaseAttribute, std::string> skillIcon;
    std::map<EItemRarity, std::string> skillBG;
    std::map<EItemRarity, std::string> itemBG;
    std::map<EItemRarity, std::string> shopItemBG;
    std::string fxReviceSkill;
    std::string fxUiUpgare;
    std::vector<std::string> ElectricShockSprite;
    std::string fxEnemyDie;
    std::string enemyExploseFx;
    std::string fxEnemyDie1;
    std::string enemyExploseSfx;
    std::string fxBurn;
    std::string fxSlow;
    std::string fxHitBlood;
    std::string fxHitSpark;

    // The font sizes above are in text points; this many world units make one point.
    float textUnitsPerSize = 0.025f;
    // The templates the names above refer to.
    std::vector<EffectConfig> effectTemplates;
    std::vector<PickupConfig> pickupTemplates;

    const EffectConfig* FindEffect(const std::string& name) const;
    const PickupConfig* FindPickup(const std::string& name) const;

    // sprite_catalogue.json. Every effect and pickup a field names must be among the templates, and
    // every sound among the clips of sounds.json.
    static void Read(const JsonValue& root, const DataSound& sounds, DataSprite& out);
};
