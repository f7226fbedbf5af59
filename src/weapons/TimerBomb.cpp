/*
 * Plants at most one bomb per attack. PerformAttack sets firstHit before the swing begins, and the
 * first OnHit that gets a bomb onto a living target clears it.
 */
#include "weapons/TimerBomb.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "weapons/TimerBombBullet.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponLook.h"

void TimerBomb::ApplyLook(const WeaponLook& look, const Scene& scene) {
    timerBombBullet = scene.FindTemplate(WeaponFactory::BulletTemplateName(look.id));
}

void TimerBomb::PerformAttack() {
    firstHit = true;
    MeleWeapon::PerformAttack();
}

void TimerBomb::OnHit(Enemy& target) {
    if (!firstHit || !target.IsAlive()) return;
    // The flag is cleared only once a bomb exists, so a failed spawn leaves the next touch its
    // chance.
    if (TimerBombBullet* bomb = PlantBomb(target.transform().position())) {
        firstHit = false;
        bomb->SetBom(target);
    }
}

void TimerBomb::OnHit(FoodCan& can) {
    if (!firstHit || !can.IsAlive()) return;
    if (TimerBombBullet* bomb = PlantBomb(can.transform().position())) {
        firstHit = false;
        bomb->SetBom(can);
    }
}

TimerBombBullet* TimerBomb::PlantBomb(const Vector3& position) {
    if (timerBombBullet == nullptr) return nullptr;
    auto* bomb = Helper::Spawn<TimerBombBullet>(*timerBombBullet, position, nullptr);
    // This must come before SetBom: it resets the bomb's timers and would drop the first tick.
    if (bomb != nullptr) bomb->InitBullet(this, crit);
    return bomb;
}
