#pragma once

#include <string>
#include <vector>

#include "data/EAttackType.h"
#include "data/EWeaponType.h"
#include "data/WeaponTemplate.h"
#include "platform/Sprite.h"

// What the scene templates of one weapon and its projectile are built from: the catalogue's template
// record with its sprite names resolved.
struct WeaponLook {
    std::string id;
    EWeaponType weaponType = EWeaponType::Mele;
    EAttackType attackType = EAttackType::Sweep;
    WeaponTemplate pref;
    Sprite sprite;
    Sprite bulletSprite;
    float bulletRadius = 0.1f;
    // Clips of sounds.json: each attack, and the hits (a melee weapon's first per attack).
    std::string attackSfx;
    std::string hitSfx;
    // The timer bomb's ticking frames.
    std::vector<Sprite> tickSprites;
};
