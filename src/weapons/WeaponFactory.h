#pragma once

#include <string>
#include <string_view>

#include "weapons/WeaponLook.h"

class DataPlayerUnit;
class DataWeapon;
class GameObject;
class Scene;
class SpriteCache;

// Builds the scene templates of the weapons and their projectiles from the catalogue: each weapon's
// picture points right from its grip, and its hurt box, tip and fire point follow from that picture.
class WeaponFactory {
public:
    static std::string TemplateName(std::string_view weaponId) { return "Weapon_" + std::string(weaponId); }
    static std::string BulletTemplateName(std::string_view weaponId) {
        return "Bullet_" + std::string(weaponId);
    }

    // Registers a weapon template for every catalogue weapon and a projectile template for every one
    // that fires or plants one. Missing sprites leave the pictures empty and the hurt boxes at a default size.
    static void Register(Scene& scene, const DataWeapon& weapons, const DataPlayerUnit& unit,
                         const SpriteCache& sprites);

    static GameObject* BuildWeapon(Scene& scene, const WeaponLook& look);
    static GameObject* BuildBullet(Scene& scene, const WeaponLook& look);
};
