/*
 * Lets each attack release one burst of spikes, whichever OnHit overload runs first. PerformAttack
 * clears firstHit, ReleaseOnFirstHit sets it, and ShotSpike then spawns the ring from the template
 * that ApplyLook looked up. Without a template the club still hits as an ordinary melee weapon.
 */
#include "weapons/CatiClub.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "weapons/CatiSpike.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponLook.h"

void CatiClub::ApplyLook(const WeaponLook& look, const Scene& scene) {
    bulletPrefabs = scene.FindTemplate(WeaponFactory::BulletTemplateName(look.id));
    bulletSpeed = look.pref.bulletSpeed;
}

void CatiClub::PerformAttack() {
    // Cleared before the base attack switches the hurt box on, so that a hit of this attack finds
    // the burst ready.
    firstHit = false;
    MeleWeapon::PerformAttack();
}

void CatiClub::OnHit(Enemy& target) {
    // The ring takes its position from the target before the hit itself is applied.
    ReleaseOnFirstHit(target.gameObject());
    MeleWeapon::OnHit(target);
}

void CatiClub::OnHit(FoodCan& can) {
    ReleaseOnFirstHit(can.gameObject());
    MeleWeapon::OnHit(can);
}

void CatiClub::ReleaseOnFirstHit(GameObject& struck) {
    if (firstHit) return;
    firstHit = true;
    ShotSpike(struck);
}

// The angle step is a whole number of degrees, so the gap between the last spike and the first is
// wider whenever the count does not divide a full turn.
void CatiClub::ShotSpike(GameObject& struck) {
    const int count = BulletNumb();
    if (count <= 0) return;
    const int start = engine().random().Range(0, FULL_TURN);
    // Seven spikes stand 51 degrees apart, which leaves 54 between the last and the first.
    const int step = FULL_TURN / count;
    const Vector3 position = struck.transform().position();
    for (int i = 0; i < count; ++i) {
        CatiSpike* spike = ShotBullet(crit, position, static_cast<float>(step * i + start));
        // The struck object is set only after ShotBullet returns, because InitBullet clears
        // releasedFrom.
        if (spike != nullptr) spike->releasedFrom = &struck;
    }
}

CatiSpike* CatiClub::ShotBullet(bool isCrit, const Vector3& position, float angle) {
    if (bulletPrefabs == nullptr) return nullptr;
    auto* spike = Helper::Spawn<CatiSpike>(*bulletPrefabs, position, nullptr);
    if (spike == nullptr) return nullptr;
    spike->transform().SetRotation(angle);
    spike->InitBullet(this, isCrit);
    return spike;
}
