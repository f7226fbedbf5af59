#pragma once

#include "data/CharacterConfig.h"

class StatsController;

// Each character's bonuses and drawbacks to a run, in a fixed order per character.
class CharacterBonuses {
public:
    static void Apply(const CharacterConfig& c, StatsController& s);
};
