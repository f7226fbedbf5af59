#pragma once

#include "platform/Engine.h"

struct CharacterConfig;

// What a character's bonuses and drawbacks are added to: the run's stat totals, which sit above the
// characters and serve this through the world.
class CharacterBonusTarget {
public:
    static CharacterBonusTarget* Instance() { return Engine::Current<CharacterBonusTarget>(); }

    virtual void AddCharacterBonuses(const CharacterConfig& config) = 0;

protected:
    CharacterBonusTarget() = default;
    ~CharacterBonusTarget() = default;
};
