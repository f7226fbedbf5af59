/*
 * Turns an attack into projectiles. PerformAttack rolls the critical, aims the arm at the target
 * and branches by attack type; Shot fires at once and then kicks the hand, while Throw fires only
 * when its forward swing completes. Both go through ShotBullet, which takes a pooled bullet, turns
 * it and hands it this weapon's values. The last tween of either motion calls AttackDone.
 */
#include "weapons/RangeWeapon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponBullet.h"

namespace {

constexpr float THROW_COOLDOWN_SHARE = 0.5f;
constexpr float THROW_RELEASE_SHARE = 0.5f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void RangeWeapon::PerformAttack() {
    if (!attackSfx.empty()) SoundManager::Play(attackSfx);
    // Rolled once per attack and kept in crit, because a throw releases its bullet later and must
    // use the same result.
    crit = RollCrit();
    if (currentArm == nullptr || currentArm->HandSlot == nullptr || !target) return;
    currentArm->Attack(target->transform().position());
    switch (attackType) {
        case EAttackType::Shot:
            Shot();
            break;
        case EAttackType::Throw:
            Throw();
            break;
        case EAttackType::Special:
            SpecialAttack();
            break;
        case EAttackType::Sweep:
        case EAttackType::Thrust:
            break;
    }
}

bool RangeWeapon::HandPointsRight() const {
    return currentArm->HandSlot->right().x > 0.0f;
}

void RangeWeapon::Shot() {
    ShotBullet(crit);
    Recoil();
}

void RangeWeapon::Recoil() {
    Transform& hand = *currentArm->HandSlot;
    // The sign follows the side so that the kick goes upward on both: a hand at 0 degrees moves to
    // 10, one at 180 to 170.
    const float recoil = HandPointsRight() ? RECOIL_ANGLE : -RECOIL_ANGLE;
    engine()
        .scheduler()
        .TweenLocalRotate(hand, hand.localRotation() + recoil, RECOIL_TIME)
        .OnComplete([this] { AttackDone(); });
}

void RangeWeapon::Throw() {
    const Player* player = Player::Instance();
    if (player == nullptr) return;
    Transform& arm = currentArm->transform();
    WeaponArm::PointRightAxis(arm, target->transform().position());
    // With a cooldown of 1 second attackTime is at most 0.5: 0.25 forward and 0.5 back, so the
    // whole motion ends within the cooldown.
    const float attackTime = std::min(player->baseAttackTime, attackCooldown() * THROW_COOLDOWN_SHARE);
    const float aimed = arm.localRotation();
    const float start = HandPointsRight() ? aimed - THROW_WINDUP : aimed + THROW_WINDUP;
    arm.SetLocalRotation(start);
    engine()
        .scheduler()
        .TweenLocalRotate(arm, aimed, attackTime * THROW_RELEASE_SHARE)
        .SetEase(Ease::Linear)
        .OnComplete([this, start, attackTime] {
            Transform& thrower = currentArm->transform();
            // The arm has reached its aim here. The target is not read again, since it may be gone
            // by now.
            ShotBullet(crit, thrower.right());
            // Hidden as if the weapon itself had left the hand; AttackDone shows it again.
            if (icon != nullptr) icon->SetEnabled(false);
            engine()
                .scheduler()
                .TweenLocalRotate(thrower, start, attackTime)
                .SetEase(Ease::Linear)
                .OnComplete([this] { AttackDone(); });
        });
}

WeaponBullet* RangeWeapon::TakeBullet() const {
    if (bulletPref == nullptr || firePos == nullptr) return nullptr;
    return Helper::Spawn<WeaponBullet>(*bulletPref, firePos->position(), nullptr);
}

WeaponBullet* RangeWeapon::ShotBullet(bool isCrit, const Vector3& direction) {
    PlayFx();
    WeaponBullet* bullet = TakeBullet();
    if (bullet == nullptr) return nullptr;
    // Only the angle of direction matters, not its length: (0, 1) becomes 90 degrees.
    bullet->transform().SetRotation(std::atan2(direction.y, direction.x) * RAD_TO_DEG);
    bullet->InitBullet(this, isCrit);
    return bullet;
}

WeaponBullet* RangeWeapon::ShotBullet(bool isCrit) {
    return firePos != nullptr ? ShotBullet(isCrit, firePos->right()) : nullptr;
}
