/*
 * Carries a thrown bottle through two phases on one object: a spinning flight, then a fire that
 * stays where the bottle broke. Both hits and the end of the flight lead to StartBurn, which swaps
 * the sprite for effects and strikes once. OnBurnSecond then counts the seconds, passing each to
 * Strike or finally to TimeOut, which swaps the fire for its closing effects and despawns the
 * object.
 */
#include "weapons/MolotovBullet.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"
#include "weapons/ExploseBullet.h"
#include "weapons/WeaponLook.h"

void MolotovBullet::ApplyLook(const WeaponLook& look, const Scene& scene) {
    WeaponBullet::ApplyLook(look, scene);
    icon = gameObject().GetComponent<SpriteRenderer>();
    rotateAngle = look.pref.rotateAngle;
    exploseFx = scene.FindTemplate(look.pref.exploseFx);
    fadeFx = scene.FindTemplate(look.pref.fadeFx);
    groundFx = scene.FindTemplate(look.pref.groundFx);
}

void MolotovBullet::ShotBullet() {
    // An earlier burn leaves the flag set and the sprite hidden, so both are put back before the
    // bottle flies again.
    explosed = false;
    if (icon != nullptr) icon->SetEnabled(true);
    WeaponBullet::ShotBullet();
    // A distance of 10 at speed 5 gives a spin of 2 seconds; a bullet without speed gets 0 instead
    // of a division by zero.
    const float flightTime = BulletSpeed() > 0.0f ? MaxDistance() / BulletSpeed() : 0.0f;
    engine()
        .scheduler()
        .TweenRotate(transform(), transform().rotation() + rotateAngle, flightTime)
        .SetEase(Ease::Linear);
}

void MolotovBullet::Hit(FoodCan& /*can*/) {
    StartBurn();
}

void MolotovBullet::Hit(Enemy& /*enemy*/) {
    StartBurn();
}

// Only the first hit or the end of the flight breaks the bottle; contacts while it burns change nothing.
void MolotovBullet::StartBurn() {
    if (explosed) return;
    Scheduler& scheduler = engine().scheduler();
    // The spin must stop here, or a bottle broken in mid-flight would go on turning while it
    // burns.
    scheduler.KillTweens(&transform());
    explosed = true;
    if (icon != nullptr) icon->SetEnabled(false);
    const Vector3 position = transform().position();
    burnRange_ = ExploseRange();
    if (exploseFx != nullptr) Helper::SpawnEffect(*exploseFx, position, nullptr, burnRange_);
    if (!hitSfx.empty()) SoundManager::Play(hitSfx);
    if (hitFx != nullptr) {
        currentFx = Helper::SpawnEffect(*hitFx, position, nullptr, burnRange_);
        if (AnimationEffect* fire = currentFx.get()) fire->KeepPlaying();
    }
    burntSeconds_ = 0;
    disposable().Dispose();
    disposable().Add(scheduler.Every(STRIKE_INTERVAL, [this] { OnBurnSecond(); }));
    Strike();
}

// One timer counts the fire's seconds, so its last strike and its end cannot swap places.
void MolotovBullet::OnBurnSecond() {
    burntSeconds_ += 1;
    // Counts 1 to 4 strike and count 5 ends the fire; with the strike made in StartBurn that is
    // five chances to strike.
    if (burntSeconds_ >= BURN_SECONDS) {
        TimeOut();
    } else {
        Strike();
    }
}

void MolotovBullet::Strike() const {
    // The caller has already counted this second, so a strike skipped here is not made up later.
    if (!Player::IsGameplay()) return;
    const StatsController* stats = StatsController::Instance();
    // The bonus is in percent: 50 turns a bulletDamage of 20 into 30, and without stats the damage
    // stays as it is.
    const float bonus = stats != nullptr ? stats->BurningDamage.Value() : 0.0f;
    Helper::CastDamage(transform().position(), burnRange_ * ExploseBullet::STRIKE_RADIUS_SHARE,
                       bulletDamage * (bonus + 100.0f) / 100.0f, 0.0f, nullptr, nullptr, 1.0f, false, false, nullptr,
                       damageSource);
}

void MolotovBullet::TimeOut() {
    // Despawn calls RemoveFire again, which then finds currentFx empty and does nothing.
    RemoveFire();
    const Vector3 position = transform().position();
    if (fadeFx != nullptr) Helper::SpawnEffect(*fadeFx, position, nullptr, burnRange_);
    if (groundFx != nullptr) Helper::SpawnEffect(*groundFx, position, nullptr, burnRange_);
    Despawn();
}

void MolotovBullet::RemoveFire() {
    AnimationEffect* fire = currentFx.get();
    currentFx = nullptr;
    // The pools may have taken the fire back already when they are cleared.
    if (fire != nullptr && !fire->inPool()) fire->Despawn();
}

void MolotovBullet::Despawn() {
    RemoveFire();
    WeaponBullet::Despawn();
}
