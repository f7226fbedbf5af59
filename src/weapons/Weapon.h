#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/DamageSource.h"
#include "data/EAttackType.h"
#include "data/EBaseAttribute.h"
#include "data/EItemRarity.h"
#include "data/EWeaponClass.h"
#include "data/EWeaponType.h"
#include "platform/Behaviour.h"
#include "platform/Disposable.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class Collider2D;
class Enemy;
class FoodCan;
class SpriteRenderer;
class StatsController;
class WeaponArm;
class Scene;
class WeaponRange;
struct WeaponConfig;
struct WeaponLook;

// Base of every weapon on the player's arms. Each frame a ready weapon looks for the nearest enemy in
// its range and attacks it, then waits out its cooldown. The live numbers combine the weapon's record
// with the run's statistics and are read afresh every time; how an attack looks and hits belongs to the
// subclasses.
class Weapon : public Behaviour {
public:
    // Percent rolls draw a whole number from 0 to 99 and succeed below the chance.
    static constexpr int ROLL_RANGE = 100;
    // Room for the colliders one lightning query finds; further ones in a crowd are left out.
    static constexpr int STRIKE_CAPACITY = 256;

    virtual bool CannotAttack() const;
    virtual float Damage() const;
    virtual float AttackSpeed() const;
    virtual float AttackRange() const;
    virtual float CritChance() const;
    virtual float LifeLeechChance() const;
    virtual float UnitRange() const;
    virtual int32_t BulletNumb() const;
    virtual int32_t Piercing() const { return piecrcingBase; }
    virtual int32_t EffectHit() const { return effectHitBase; }
    virtual float SlowHitValue() const;
    virtual void InitWeapon(const WeaponConfig& config, WeaponArm* arm);
    // Takes the template settings of its kind (effects, timings) when the weapon's template is built.
    virtual void ApplyLook(const WeaponLook& /*look*/, const Scene& /*scene*/) {}
    void Update() override;
    virtual void Attack();
    virtual void PerformAttack() {}
    virtual void GetTarget();
    void OnDisable() override;
    virtual void OnHit(Enemy& target);
    virtual void OnHit(FoodCan& can);
    virtual void CheckEffect(Enemy& e);
    virtual void CheckEffect(FoodCan& c);
    virtual void AttackDone();

    void OnDestroy() override;
    void Despawn();

    float attackCooldown() const { return 1.0f / AttackSpeed(); }
    // The diameter of this weapon's explosions and fires in world units: its EffectHit grown by the
    // run's explosion-radius bonus.
    float ExploseRange() const;
    float PushBack() const { return pushBackBase; }
    bool CannotMovingAttack() const;
    GameObject* weaponTarget() const { return target.get(); }
    StatsController* stats() const;
    // The critical roll of one attack.
    bool RollCrit() const;

    WeaponRange* weaponRange = nullptr;
    SpriteRenderer* icon = nullptr;
    std::string attackSfx;
    std::string WeaponName;
    int32_t stars = 0;
    EItemRarity rarity = EItemRarity::Common;
    EWeaponClass class1 = EWeaponClass::None;
    EWeaponClass class2 = EWeaponClass::None;
    EWeaponType weaponType = EWeaponType::Mele;
    EAttackType attackType = EAttackType::Sweep;
    float damageBase = 0.0f;
    float attackSpeedBase = 0.0f;
    float rangeBase = 0.0f;
    float critBase = 0.0f;
    float pushBackBase = 0.0f;
    int32_t bulletNumbBase = 0;
    int32_t piecrcingBase = 0;
    int32_t effectHitBase = 0;
    float specialValueFloat = 0.0f;
    int32_t specialValueInt = 0;
    bool attackCooling = false;
    Ref<GameObject> target;
    WeaponArm* currentArm = nullptr;
    bool crit = false;
    // This weapon's row in the run's damage ledger, found when it is mounted.
    DamageSource damageSource;

protected:
    // The per-class bonus of an attribute: the general one plus the class-only ones of both classes.
    float ClassBonus(EBaseAttribute attribute) const;
    bool HasClass(EWeaponClass weaponClass) const { return class1 == weaponClass || class2 == weaponClass; }
    static int Roll();
    // Colliders of the enemies' layer (enemies, food cans, chests) inside the circle, leaving out those
    // of one object; returns how many were written to found.
    static int OverlapEnemyLayer(const Vector3& center, float radius, const GameObject* leaveOut,
                                 std::span<Collider2D*> found);
    // A strike on the living enemy or food can the object carries: the damage, then this weapon's OnHit.
    // False when it carries neither.
    bool StrikeAndHit(GameObject& struck, float damage, float force, bool critical, DamageSource source);

private:
    void Mirror();
    void DropRange();
    void TryLifeLeech() const;

    Disposable cooldown_;
};
