#include "weapons/ExploseBullet.h"

#include "enemies/Enemy.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/Weapon.h"

void ExploseBullet::PlayFx(const Vector3& position) {
    if (hitFx != nullptr) Helper::SpawnEffect(*hitFx, position, nullptr, ExploseRange());
    if (!hitSfx.empty()) SoundManager::Play(hitSfx);
}

void ExploseBullet::Hit(FoodCan& /*can*/) {
    Explose();
}

void ExploseBullet::Hit(Enemy& /*enemy*/) {
    Explose();
}

// A hit and the end of the flight can fall in one frame; only the first blows the bullet up.
void ExploseBullet::Explose() {
    if (!IsInitilize) return;
    const Vector3 position = transform().position();
    PlayFx(position);
    struck_.clear();
    Helper::CastDamage(position, ExploseRange() * STRIKE_RADIUS_SHARE, bulletDamage, pushBackForce, nullptr,
                       nullptr, 1.0f, false, false, &struck_, damageSource);
    if (Weapon* weapon = parentWeapon.get()) {
        for (Enemy* enemy : struck_) weapon->OnHit(*enemy);
    }
    Despawn();
}
