#pragma once

#include <cstddef>
#include <vector>

#include "player/Player.h"
#include "weapons/WeaponArm.h"

// The player mounts its weapons on arms it sees as mounts; a test reads them as the weapon arms
// they are.
inline WeaponArm& ArmOf(const Player& player, size_t index) {
    return *static_cast<WeaponArm*>(player.lstArm[index]);
}

inline std::vector<WeaponArm*> ArmsOf(const Player& player) {
    std::vector<WeaponArm*> arms;
    for (WeaponMount* mount : player.lstArm) arms.push_back(static_cast<WeaponArm*>(mount));
    return arms;
}
