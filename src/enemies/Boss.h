#pragma once

#include <string>

#include "enemies/Enemy.h"

// An enemy that never flashes, is never pushed and shrugs off instant kills.
class Boss : public Enemy {
public:
    // Shown over its hit-point bar while it lives.
    std::string bossName;

    bool IgnoreFlashHit() const override { return true; }
    bool IgnorePushBack() const override { return true; }
    void InstanceKill(DamageSource /*source*/ = {}) override {}
};
