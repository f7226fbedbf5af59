#pragma once

#include <array>
#include <string_view>

#include "data/JsonValue.h"
#include "data/OrderedMap.h"
#include "platform/ClipDesc.h"

// sounds.json: every effect clip of the game as a description the engine synthesises at start-up.
class DataSound {
public:
    // The clips the game plays by these names; each must be described.
    static constexpr std::array<std::string_view, 31> REQUIRED_CLIPS = {
        "buttonSfx",       "openChestSfx",    "revicedItemSfx", "revicedSkillSfx", "upgradeSfx",
        "revicedCoinSfx",  "coinMultiSfx",    "revicedExpSfx",  "reviveSfx",       "dieSfx",
        "winSfx",          "loseSfx",         "warningSfx",     "fuseSfx",         "lightningStrikeSfx",
        "lightningZapSfx", "swingSfx",        "thrustSfx",      "gunShotSfx",      "bowShotSfx",
        "magicShotSfx",    "throwSfx",        "meleeHitSfx",    "bulletHitSfx",    "explosionSfx",
        "enemyHitSfx",     "enemyDieSfx",     "playerHurtSfx",  "coinPickupSfx",   "levelUpSfx",
        "bossArriveSfx",
    };

    OrderedMap<ClipDesc> clips;

    static void Read(const JsonValue& root, DataSound& out);
};
