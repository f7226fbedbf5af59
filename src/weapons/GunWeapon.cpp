/*
 * Adds a flash at the fire point and a reload check to the ranged weapon. ApplyLook finds the
 * flash template and its scale, which PlayFx uses later; without a template or a fire point there
 * is no flash.
 */
#include "weapons/GunWeapon.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "weapons/WeaponLook.h"

void GunWeapon::ApplyLook(const WeaponLook& look, const Scene& scene) {
    if (!look.pref.weaponFx.empty()) gunFx = scene.FindTemplate(look.pref.weaponFx);
    fxScale = look.pref.weaponFxScale;
}

bool GunWeapon::CannotAttack() const {
    const Player* player = Player::Instance();
    // The player's reload only adds a reason to wait; the base weapon's own reasons still count,
    // and with no player they alone decide.
    return RangeWeapon::CannotAttack() || (player != nullptr && player->GunReloading());
}

void GunWeapon::PlayFx() {
    if (gunFx == nullptr || firePos == nullptr) return;
    AnimationEffect* flash = Helper::SpawnEffect(*gunFx, firePos->position(), nullptr, fxScale);
    if (flash != nullptr) flash->transform().SetRotation(firePos->rotation());
}
