/*
 * Follows each hit with a delayed second strike. OnHit queues what was hit together with its
 * delay, Update counts the queue down every frame, and Land passes a due entry to the matching
 * Strike. Strike deals its damage without calling OnHit, so it does not queue a further strike
 * itself.
 */
#include "weapons/ThunderSuriken.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/WeaponLook.h"

void ThunderSuriken::ApplyLook(const WeaponLook& look, const Scene& scene) {
    if (!look.pref.weaponFx.empty()) fxStrike = scene.FindTemplate(look.pref.weaponFx);
    scaleFx = look.pref.weaponFxScale;
    delayStrike = look.pref.delayStrike;
}

void ThunderSuriken::Update() {
    RangeWeapon::Update();
    LandDueStrikes(Time::deltaTime());
}

void ThunderSuriken::OnHit(Enemy& target) {
    RangeWeapon::OnHit(target);
    pending_.push_back({&target, nullptr, delayStrike});
}

void ThunderSuriken::OnHit(FoodCan& can) {
    RangeWeapon::OnHit(can);
    pending_.push_back({nullptr, &can, delayStrike});
}

void ThunderSuriken::LandDueStrikes(float deltaTime) {
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Entries still waiting are moved forward over the landed ones, in order: if the second of
        // three is due, the third takes its place and the list shrinks to two.
        PendingStrike strike = pending_[i];
        strike.left -= deltaTime;
        if (strike.left > 0.0f) {
            pending_[kept++] = strike;
        } else {
            Land(strike);
        }
    }
    pending_.resize(kept);
}

void ThunderSuriken::Land(const PendingStrike& strike) {
    if (Enemy* enemy = strike.enemy.get()) Strike(*enemy);
    if (FoodCan* can = strike.can.get()) Strike(*can);
}

void ThunderSuriken::Strike(Enemy& target) {
    if (!target.IsAlive()) return;
    ShowStrike(target.transform().position());
    // Damage is worked out on landing, so stats that changed during the delay count.
    target.TakeDamage(Damage(), pushBackBase, nullptr, false, false, damageSource);
}

void ThunderSuriken::Strike(FoodCan& can) {
    if (!can.IsAlive()) return;
    ShowStrike(can.transform().position());
    can.TakeDamage(Damage(), false);
}

void ThunderSuriken::ShowStrike(const Vector3& position) {
    if (fxStrike != nullptr) Helper::SpawnEffect(*fxStrike, position, nullptr, scaleFx);
    SoundManager::Play(&SoundManager::lightningStrikeSfx);
}
