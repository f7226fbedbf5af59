#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

// How the scene template of a weapon is built: the behaviour class that performs its attacks and,
// for ranged weapons, the projectile it fires. Sprites, hurt boxes and fire points follow from the
// weapon's sprite.
struct WeaponTemplate {
    static constexpr std::array<std::string_view, 1> MELE_BEHAVIOURS = {"MeleWeapon"};
    static constexpr std::array<std::string_view, 3> RANGE_BEHAVIOURS = {"RangeWeapon", "BowWeapon",
                                                                         "GunWeapon"};
    static constexpr std::array<std::string_view, 7> BULLETS = {
        "WeaponBullet",    "BoomerangBullet", "BouncingBullet",    "ExploseBullet",
        "MagicWandBullet", "MolotovBullet",   "DarkSoulBowBullet",
    };

    std::string behaviour;
    // Empty for melee weapons.
    std::string bullet;
    // World units per second.
    float bulletSpeed = 0.0f;
    // The projectile spins while it flies.
    bool rotate = false;
    // The projectile is never used up by hits.
    bool piercingAll = false;

    template <size_t N>
    static bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};
