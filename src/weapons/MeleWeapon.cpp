/*
 * Runs a melee attack from its start to AttackDone. PerformAttack rolls the critical, switches the
 * hurt box on and picks a motion by attack type; scheduler tweens then move the arm and hand, and
 * the last of them calls AttackDone, which switches trail and hurt box off again. Hits arrive
 * through OnHit in between and share one hit sound per attack. The motions use the arm's HandSlot,
 * and the thrust also needs its CalculateObj.
 */
#include "weapons/MeleWeapon.h"

#include <algorithm>

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponHurtBox.h"

namespace {

constexpr float MIN_DIRECTION = 0.00001f;
// Shares of the player's base attack time and of the cooldown that bound each motion.
constexpr float SWEEP_TIME_FACTOR = 2.0f;
constexpr float SWEEP_COOLDOWN_SHARE = 0.5f;
constexpr float THRUST_TIME_FACTOR = 0.75f;
constexpr float THRUST_COOLDOWN_SHARE = 0.3f;
constexpr float THRUST_PAUSE_SHARE = 0.5f;
constexpr float THRUST_RETURN_SPEEDUP = 1.5f;
// How far the blade reaches past the hand: the sweep keeps most of it inside the range, the thrust
// stops with its middle on the range.
constexpr float SWEEP_BLADE_SHARE = 0.8f;
constexpr float THRUST_BLADE_SHARE = 0.5f;
constexpr float BLOOD_SCALE = 1.0f;

}  // namespace

void MeleWeapon::InitWeapon(const WeaponConfig& config, WeaponArm* arm) {
    SetTrail(false);
    Weapon::InitWeapon(config, arm);
    if (weaponHurtBox != nullptr) {
        weaponHurtBox->parentWeapon = this;
        // The box stays off until an attack turns it on, so a weapon that is merely carried hurts
        // nothing.
        weaponHurtBox->DeactiveHurtBox();
    }
}

void MeleWeapon::SetTrail(bool emitting) {
    if (meleTrail != nullptr) meleTrail->SetEnabled(emitting);
}

void MeleWeapon::PerformAttack() {
    // A pause left from an earlier thrust would otherwise fire ThrustBack in the middle of this
    // attack.
    thrustPause_.Dispose();
    playedHitSfx = false;
    if (!attackSfx.empty()) SoundManager::Play(attackSfx);
    SetTrail(true);
    // Rolled once and passed to the hurt box, so the whole attack is critical or not.
    crit = RollCrit();
    if (weaponHurtBox != nullptr) weaponHurtBox->ActiveHurtBox(crit);
    if (currentArm == nullptr || currentArm->HandSlot == nullptr || !target) return;
    currentArm->Attack(target->transform().position());
    switch (attackType) {
        case EAttackType::Sweep:
            SweepAttack();
            break;
        case EAttackType::Thrust:
            ThrustAttack();
            break;
        case EAttackType::Special:
            SpecialAttack();
            break;
        // These types have no melee motion.
        case EAttackType::Shot:
        case EAttackType::Throw:
            break;
    }
}

Vector3 MeleWeapon::TargetDirection() const {
    const Player* player = Player::Instance();
    if (player == nullptr || !target) return Vector3::Zero();
    // Measured from the player and not from the hand, in the plane only; the length check avoids
    // dividing by zero.
    Vector3 d = target->transform().position() - player->transform().position();
    d.z = 0.0f;
    const float length = d.Magnitude();
    return length > MIN_DIRECTION ? d / length : Vector3::Zero();
}

void MeleWeapon::SweepAttack() {
    const Player* player = Player::Instance();
    if (player == nullptr) return;
    const Vector3 d = TargetDirection();
    const float a = Helper::Get2DAngle(d);
    // The attack range is read as degrees here: 40 becomes 90, 130 stays, and 250 becomes 179.
    const float arc = std::clamp(AttackRange(), MIN_SWEEP_ARC, MAX_SWEEP_ARC);
    // A base attack time of 0.3 with a cooldown of 1 gives min(0.6, 0.5) = 0.5, so a sweep never
    // takes more than half the cooldown.
    const float duration =
        std::min(SWEEP_TIME_FACTOR * player->baseAttackTime, attackCooldown() * SWEEP_COOLDOWN_SHARE);
    // Mirrors the swing by the target's side. For a 90 degree arc the arm goes from a + 45 to a -
    // 45 when the target is to the right, and from a - 45 to a + 45 otherwise.
    const float side = d.x > 0.0f ? -1.0f : 1.0f;
    const float half = arc * side * 0.5f;
    Transform& arm = currentArm->transform();
    Transform& hand = *currentArm->HandSlot;
    arm.SetLocalRotation(a - half);
    hand.SetLocalRotation(-SWEEP_HAND_TURN * side);
    // With a range of 3 and a blade of 1 the hand sits 2.2 out along the arm.
    hand.SetLocalPosition({UnitRange() - weaponLenght * SWEEP_BLADE_SHARE, 0.0f, 0.0f});
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenLocalRotate(arm, a + half, duration).SetEase(Ease::Linear);
    // Both tweens last equally long, so only the hand's reports the end; a second callback would
    // finish the attack twice.
    scheduler.TweenLocalRotate(hand, SWEEP_HAND_TURN * side, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { AttackDone(); });
}

void MeleWeapon::ThrustAttack() {
    const Player* player = Player::Instance();
    if (player == nullptr || currentArm->CalculateObj == nullptr) return;
    Transform& hand = *currentArm->HandSlot;
    // The hand returns to the arm's origin before it is aimed, since its position decides the
    // angle to the target.
    hand.SetLocalPosition(Vector3::Zero());
    WeaponArm::PointRightAxis(hand, target->transform().position());
    const float attackTime =
        std::min(THRUST_TIME_FACTOR * player->baseAttackTime, attackCooldown() * THRUST_COOLDOWN_SHARE);
    // The time sets a speed for covering the full range; the actual trip takes as long as its own
    // distance needs at that speed.
    const float speed = UnitRange() / attackTime;
    const Vector3 e = TargetDirection();
    // CalculateObj converts the end point: it is placed in world space and read back in local
    // space for the hand's tween. This holds only while both have the same parent.
    Transform& end = *currentArm->CalculateObj;
    end.SetPosition(player->transform().position() + e * (UnitRange() - THRUST_BLADE_SHARE * weaponLenght));
    engine()
        .scheduler()
        .TweenLocalMove(hand, end.localPosition(), speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, attackTime, speed] {
            // Time and speed are captured by value because the locals are gone when the callbacks
            // run. The handle is kept so that a new attack or the weapon's destruction can cancel
            // the pause.
            thrustPause_ = engine().scheduler().After(attackTime * THRUST_PAUSE_SHARE,
                                                      [this, speed] { ThrustBack(speed); });
        });
}

void MeleWeapon::ThrustBack(float speed) {
    // The hand goes back to its cached rest position, half as fast again as it came, and the
    // attack ends only on arrival.
    engine()
        .scheduler()
        .TweenLocalMove(*currentArm->HandSlot, currentArm->HandCachedPos().ToVector3(),
                        THRUST_RETURN_SPEEDUP * speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { AttackDone(); });
}

void MeleWeapon::PlayHitSound() {
    if (playedHitSfx) return;
    // Set even when there is no sound to play; PerformAttack clears it for the next attack.
    playedHitSfx = true;
    if (!hitSfx.empty()) SoundManager::Play(hitSfx);
}

void MeleWeapon::OnHit(Enemy& hit) {
    PlayHitSound();
    Weapon::OnHit(hit);
    Helper::PlayFxBlood(hit.transform().position(), BLOOD_SCALE);
}

void MeleWeapon::OnHit(FoodCan& can) {
    PlayHitSound();
    Weapon::OnHit(can);
}

void MeleWeapon::AttackDone() {
    SetTrail(false);
    if (weaponHurtBox != nullptr) weaponHurtBox->DeactiveHurtBox();
    Weapon::AttackDone();
}

void MeleWeapon::OnDestroy() {
    // The pending callback holds this weapon and must not outlive it.
    thrustPause_.Dispose();
    Weapon::OnDestroy();
}

void MeleWeapon::GetWeaponLenght() {
    // Without an end point the length keeps its earlier value, 1 by default.
    if (weaponEnd == nullptr) return;
    weaponLenght = (Vector2(weaponEnd->position()) - Vector2(transform().position())).Magnitude();
}
