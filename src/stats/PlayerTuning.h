#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

// The player unit's scene settings that the run's numbers are built on. The player, which sits above
// the statistics and the run's progression, serves them through the world.
class PlayerTuning {
public:
    static PlayerTuning* Instance() { return Engine::Current<PlayerTuning>(); }

    virtual float BaseMaxHp() const = 0;
    // Attribute ranges are divided by this to give world units.
    virtual float RangeRatio() const = 0;
    // The designer's switch that replaces the owned weapons by the test weapon list at every
    // recomputation.
    virtual bool TestWeapon() const = 0;
    virtual const std::vector<std::string>& TestWeapons() const = 0;

protected:
    PlayerTuning() = default;
    ~PlayerTuning() = default;
};
