/*
 * Counts ordinary attacks and replaces the one after every SWEEPS_PER_SPECIAL of them with a
 * lightning strike. The special skips the base PerformAttack: it lifts the hand, calls the
 * lightning at the top, then waits before AttackDone. The strike looks for targets around the
 * player, so the weapon's current target matters only for aiming the arm and for starting the
 * special at all.
 */
#include "weapons/Mjolnir.h"

#include <array>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponLook.h"

namespace {

// The special lasts half a cooldown: half of it raising the hammer, half holding it after the strike.
constexpr float SPECIAL_COOLDOWN_SHARE = 0.5f;
constexpr float RAISE_SHARE = 0.5f;
constexpr float LIGHTNING_FX_SCALE = 1.0f;

}  // namespace

void Mjolnir::ApplyLook(const WeaponLook& look, const Scene& scene) {
    if (!look.pref.weaponFx.empty()) fxLightning = scene.FindTemplate(look.pref.weaponFx);
}

void Mjolnir::PerformAttack() {
    if (sweepCount >= SWEEPS_PER_SPECIAL) {
        // The special itself is not counted, so a full set of ordinary attacks lies between two of
        // them.
        sweepCount = 0;
        SpecialAttack();
        return;
    }
    MeleWeapon::PerformAttack();
    sweepCount += 1;
}

// No attack sound, no critical roll and no hurt box: the lightning does the damage.
void Mjolnir::SpecialAttack() {
    WeaponArm* arm = currentArm;
    if (arm == nullptr || arm->HandSlot == nullptr || arm->CalculateObj == nullptr || !target) return;
    // A cooldown of 2 gives 1 for the whole special: 0.5 to raise the hammer and 0.5 to hold it.
    const float time = attackCooldown() * SPECIAL_COOLDOWN_SHARE;
    arm->Attack(target->transform().position());
    Transform& hand = *arm->HandSlot;
    hand.SetRotation(RAISE_ANGLE);
    Transform& lift = *arm->CalculateObj;
    // The point above the hand is set in world space, so the hammer rises straight up however the
    // arm is turned; its local position then serves as the tween's goal.
    lift.SetPosition(hand.position() + Vector3{0.0f, RAISE_HEIGHT, 0.0f});
    engine()
        .scheduler()
        .TweenLocalMove(hand, lift.localPosition(), time * RAISE_SHARE)
        .OnComplete([this, time] {
            CallLightning();
            // AttackDone waits for this timer, and the handle lets OnDestroy cancel it.
            specialEnd_ = engine().scheduler().After(time * (1.0f - RAISE_SHARE), [this] { AttackDone(); });
        });
}

void Mjolnir::CallLightning() {
    const Player* player = Player::Instance();
    if (player == nullptr) return;
    std::array<Collider2D*, STRIKE_CAPACITY> found;
    // Only the first count entries of the array are filled, and at most STRIKE_CAPACITY colliders
    // are struck at once.
    const int count = OverlapEnemyLayer(player->transform().position(), LIGHTNING_RANGE_FACTOR * UnitRange(),
                                        nullptr, found);
    for (int i = 0; i < count; ++i) {
        GameObject& struck = found[i]->gameObject();
        // Sound, effect and damage are given once for each collider found.
        SoundManager::Play(&SoundManager::lightningStrikeSfx);
        if (fxLightning != nullptr)
            Helper::SpawnEffect(*fxLightning, struck.transform().position(), nullptr, LIGHTNING_FX_SCALE);
        StrikeAndHit(struck, Damage(), 0.0f, true, damageSource);
    }
}

void Mjolnir::OnDestroy() {
    // Cancelled first, because its callback would call AttackDone on a destroyed weapon.
    specialEnd_.Dispose();
    MeleWeapon::OnDestroy();
}
