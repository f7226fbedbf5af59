#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"

// How the scene template of a weapon is built: the behaviour class that performs its attacks, the
// projectile it fires or plants, and the effects its behaviour shows. Sprites, hurt boxes and fire
// points follow from the weapon's sprite.
struct WeaponTemplate {
    static constexpr std::array<std::string_view, 6> MELE_BEHAVIOURS = {
        "MeleWeapon", "Mjolnir", "Acupuncture", "CatiClub", "TimerBomb", "Torch",
    };
    static constexpr std::array<std::string_view, 8> RANGE_BEHAVIOURS = {
        "RangeWeapon", "BowWeapon", "GunWeapon",  "FairyWand",
        "ThunderStaff", "ShortGun", "Taser_Gun", "ThunderSuriken",
    };
    // Projectiles a ranged weapon may fire.
    static constexpr std::array<std::string_view, 7> BULLETS = {
        "WeaponBullet",    "BoomerangBullet", "BouncingBullet",    "ExploseBullet",
        "MagicWandBullet", "MolotovBullet",   "DarkSoulBowBullet",
    };
    // The melee weapons that release a projectile of their own, and which one.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> MELE_BULLETS = {{
        {"CatiClub", "CatiSpike"},
        {"TimerBomb", "TimerBombBullet"},
    }};
    // A ranged behaviour that strikes at once and fires nothing.
    static constexpr std::string_view STRIKING_BEHAVIOUR = "ThunderStaff";
    // The weapons whose own effect is a lightning line between two points.
    static constexpr std::array<std::string_view, 2> LIGHTNING_BEHAVIOURS = {"ThunderStaff", "Taser_Gun"};

    std::string behaviour;
    // Empty for melee weapons that release nothing.
    std::string bullet;
    // World units per second.
    float bulletSpeed = 0.0f;
    // The projectile spins while it flies.
    bool rotate = false;
    // The projectile is never used up by hits.
    bool piercingAll = false;
    // The projectile's own picture; empty takes the look of its weapon kind.
    std::string bulletSprite;
    // Effect template spawned where the projectile hits (an explosion, the molotov's fire).
    std::string hitFx;
    float fxScale = 1.0f;
    // Effect template of the weapon itself: a muzzle flash, a lightning strike or a lightning line.
    std::string weaponFx;
    float weaponFxScale = 1.0f;
    // Seconds from a hit to the follow-up lightning strike.
    float delayStrike = 0.5f;
    // The molotov: the burst as it breaks, the fading flames and the scorch left on the ground.
    std::string exploseFx;
    std::string fadeFx;
    std::string groundFx;
    // Degrees a thrown projectile turns over its flight.
    float rotateAngle = 0.0f;
    // The timer bomb: seconds of ticking, its frames, and the curve over the ticking's share gone that
    // scales each tick (falling, so the ticks quicken toward the blast), never shorter than minAnimTime.
    float timeExplose = 0.0f;
    std::vector<std::string> tickFrames;
    AnimationCurve tickCurve;
    float minAnimTime = 0.1f;

    template <size_t N>
    static bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The projectile a melee behaviour releases; empty for one that releases none.
    static std::string_view MeleBullet(std::string_view behaviour) {
        for (const auto& [weapon, bullet] : MELE_BULLETS) {
            if (weapon == behaviour) return bullet;
        }
        return {};
    }
};
