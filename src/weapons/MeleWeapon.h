#pragma once

#include <string>

#include "weapons/Weapon.h"

class TrailRenderer;
class Transform;
class WeaponHurtBox;

// A weapon that hits with itself: each attack switches its hurt box on and moves it along a path, a
// sweep through an arc across the target's direction or a thrust out toward the target and back.
class MeleWeapon : public Weapon {
public:
    // Sweep arcs, in degrees, taken from the attack range.
    static constexpr float MIN_SWEEP_ARC = 90.0f;
    static constexpr float MAX_SWEEP_ARC = 179.0f;
    // Degrees the hand turns to either side of the arm during a sweep.
    static constexpr float SWEEP_HAND_TURN = 60.0f;

    void InitWeapon(const WeaponConfig& config, WeaponArm* arm) override;
    void PerformAttack() override;
    virtual void ThrustAttack();
    virtual void SweepAttack();
    virtual void SpecialAttack() {}
    void OnHit(Enemy& target) override;
    void OnHit(FoodCan& can) override;
    void AttackDone() override;
    void OnDestroy() override;
    // Sets weaponLenght to the distance from the weapon's origin to its tip.
    void GetWeaponLenght();

    WeaponHurtBox* weaponHurtBox = nullptr;
    Transform* weaponEnd = nullptr;
    float weaponLenght = 1.0f;
    TrailRenderer* meleTrail = nullptr;
    std::string hitSfx;
    bool playedHitSfx = false;

private:
    void SetTrail(bool emitting);
    void PlayHitSound();
    // Unit vector from the player to the current target, zero when they coincide.
    Vector3 TargetDirection() const;
    void ThrustBack(float speed);

    Disposable thrustPause_;
};
