/*
 * Moves one hand around its resting pose and swaps the weapon it holds. Awake records the pose
 * that SnapToRest and AttackDone later return to, so it has to run before a weapon is mounted.
 * Between attacks Update turns the hand slot toward the aim; Attack raises the attacking flag,
 * which stops that turning, and AttackDone lowers it. Running tweens are stopped before a new pose
 * is set, because they would go on to overwrite it.
 */
#include "weapons/WeaponArm.h"

#include <cmath>
#include <numbers>

#include "data/WeaponConfig.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

constexpr float MIN_AIM_DISTANCE = 0.00001f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

bool Usable(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

void WeaponArm::Awake() {
    armAngle = transform().localRotation();
    if (HandSlot == nullptr) return;
    handCachedPos = Vector2(HandSlot->localPosition());
    handCachedLocalAngle = HandSlot->localRotation();
    if (CalculateObj == nullptr) CalculateObj = &scene().CreateGameObject("CalculateObj")->transform();
    CalculateObj->SetParent(&transform(), false);
    CalculateObj->SetLocalPosition(HandSlot->localPosition());
}

void WeaponArm::PointRightAxis(Transform& transform, const Vector3& toward) {
    const Vector3 d = toward - transform.position();
    // Without this check a zero offset would give an atan2 of 0 and snap the transform round to
    // face right.
    if (std::fabs(d.x) < MIN_AIM_DISTANCE && std::fabs(d.y) < MIN_AIM_DISTANCE) return;
    // An offset of (0, 2) gives 90 degrees, one of (-1, 0) gives 180.
    transform.SetRotation(std::atan2(d.y, d.x) * RAD_TO_DEG);
}

bool WeaponArm::AimPoint(Vector3& point) const {
    // The caller must have checked currentWeapon for null, as Update does.
    const GameObject* aim = currentWeapon->weaponTarget();
    if (!Usable(aim)) {
        const Player* player = Player::Instance();
        aim = player != nullptr ? player->playerTarget.get() : nullptr;
    }
    if (!Usable(aim)) return false;
    point = aim->transform().position();
    return true;
}

void WeaponArm::Update() {
    if (currentWeapon == nullptr || attacking || HandSlot == nullptr) return;
    Vector3 aim;
    if (AimPoint(aim)) PointRightAxis(*HandSlot, aim);
}

// The arm is put at rest before mounting so that the weapon's range probe lands on the mount point
// whatever pose the last day left it in.
void WeaponArm::SetWeapon(const WeaponConfig& config) {
    if (currentWeapon != nullptr) {
        scene().Destroy(&currentWeapon->gameObject());
        currentWeapon = nullptr;
    }
    // Tweens go first: the return move begun by an earlier AttackDone could otherwise pull the arm
    // off the snapped pose.
    StopMotion();
    SnapToRest();
    const Template* weaponTemplate = scene().FindTemplate(WeaponFactory::TemplateName(config.ID));
    GameObject* copy = weaponTemplate != nullptr ? scene().Instantiate(*weaponTemplate, HandSlot) : nullptr;
    currentWeapon = copy != nullptr ? copy->GetComponent<Weapon>() : nullptr;
    if (currentWeapon == nullptr) {
        DebugCustom::LogError("Wrong Id: no weapon template for " + config.ID);
    } else {
        currentWeapon->InitWeapon(config, this);
    }
    attacking = false;
}

void WeaponArm::ClearWeapon() {
    AttackDone();
    if (currentWeapon != nullptr) currentWeapon->Despawn();
    currentWeapon = nullptr;
}

void WeaponArm::Attack(const Vector3& targetPosition) {
    StopMotion();
    // The arm's angle and the hand's position jump back to rest, so an attack begun during the
    // return starts from the same place as any other; only the hand's aim differs.
    transform().SetLocalRotation(armAngle);
    if (HandSlot != nullptr) {
        HandSlot->SetLocalPosition(handCachedPos.ToVector3());
        PointRightAxis(*HandSlot, targetPosition);
    }
    attacking = true;
}

// The way back takes the short way round: a sweep can end half a turn from the rest angle.
void WeaponArm::AttackDone() {
    StopMotion();
    attacking = false;
    Scheduler& scheduler = engine().scheduler();
    const float current = transform().localRotation();
    // From 350 degrees back to a rest angle of 10 the plain difference is -340; wrapped it is 20,
    // so the tween ends at 370, the same direction as 10.
    scheduler.TweenLocalRotate(transform(), current + Helper::Get180Anlge(armAngle - current), RETURN_TIME);
    if (HandSlot != nullptr) scheduler.TweenLocalMove(*HandSlot, handCachedPos.ToVector3(), RETURN_TIME);
}

void WeaponArm::StopMotion() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(&transform());
    if (HandSlot != nullptr) scheduler.KillTweens(HandSlot);
}

void WeaponArm::SnapToRest() {
    transform().SetLocalRotation(armAngle);
    if (HandSlot == nullptr) return;
    HandSlot->SetLocalPosition(handCachedPos.ToVector3());
    HandSlot->SetLocalRotation(handCachedLocalAngle);
}
