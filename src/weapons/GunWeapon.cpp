#include "weapons/GunWeapon.h"

#include "platform/Transform.h"
#include "player/Player.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"

bool GunWeapon::CannotAttack() const {
    const Player* player = Player::Instance();
    return RangeWeapon::CannotAttack() || (player != nullptr && player->GunReloading());
}

void GunWeapon::PlayFx() {
    if (gunFx == nullptr || firePos == nullptr) return;
    AnimationEffect* flash = Helper::SpawnEffect(*gunFx, firePos->position(), nullptr, fxScale);
    if (flash != nullptr) flash->transform().SetRotation(firePos->rotation());
}
