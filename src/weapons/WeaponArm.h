#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "player/WeaponMount.h"

class Transform;
class Weapon;
struct WeaponConfig;

// One mount point around the player. Its hand slot holds the weapon and turns toward the weapon's
// target, or the player's, while no attack is running.
class WeaponArm : public Behaviour, public WeaponMount {
public:
    static constexpr float RETURN_TIME = 0.1f;

    // The hand slot must exist when the arm wakes; the scratch point is made when none is given.
    explicit WeaponArm(Transform* handSlot, Transform* calculateObj = nullptr)
        : HandSlot(handSlot), CalculateObj(calculateObj) {}

    void Awake() override;
    void Update() override;

    bool Empty() const override { return currentWeapon == nullptr; }
    void SetWeapon(const WeaponConfig& config) override;
    void ClearWeapon() override;
    void Attack(const Vector3& targetPosition);
    void AttackDone();

    Weapon* EquipedWeapon() const { return currentWeapon; }
    const Vector2& HandCachedPos() const { return handCachedPos; }
    bool Attacking() const { return attacking; }

    // Turns a transform so that its right axis points from it toward a point; a point closer than a
    // hair leaves it as it is.
    static void PointRightAxis(Transform& transform, const Vector3& toward);

    Transform* HandSlot;
    Transform* CalculateObj;
    float armAngle = 0.0f;
    float handCachedLocalAngle = 0.0f;
    Vector2 handCachedPos;
    Weapon* currentWeapon = nullptr;
    bool attacking = false;

private:
    void StopMotion();
    void SnapToRest();
    // The weapon's target, else the player's; false when neither is in the scene.
    bool AimPoint(Vector3& point) const;
};
