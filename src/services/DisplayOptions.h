#pragma once

#include <nlohmann/json.hpp>

#include "platform/JsonHelpers.h"

// How the game is shown to the player, kept in the profile. None of it reaches the rules of a run, so a
// seed plays the same with any choice.
struct DisplayOptions {
    bool damageNumbers = true;
    bool screenShake = true;
    // Hit flashes, full-screen flashes and the hurt vignette are dimmed or left out.
    bool reducedFlashes = false;
    // Rarity colours from a palette told apart under the common colour-vision deficiencies, with a shape
    // on every card so that colour is never the only cue.
    bool colourBlindRarity = false;
    bool largeText = false;
    bool weatherEffects = true;

    bool operator==(const DisplayOptions&) const = default;
};

// Members that are absent, null or unfitting keep their defaults, so older profiles load.
void FromJson(const nlohmann::json& json, DisplayOptions& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const DisplayOptions& record);
