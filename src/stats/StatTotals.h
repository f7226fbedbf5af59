#pragma once

#include <cstdint>
#include <map>

#include "data/EBaseAttribute.h"
#include "data/EWeaponClass.h"
#include "stats/ClassAttribute.h"
#include "stats/UnitBaseAttribute.h"
#include "stats/UnitConditionAttrubute.h"
#include "stats/UnitIntAttribue.h"
#include "stats/UnitSubAttribute.h"

// Every derived stat of a run. A recomputation replaces the whole set by a fresh one and adds the
// sources again, so a default-constructed StatTotals is exactly the state before any source.
class StatTotals {
public:
    static constexpr int32_t DEFAULT_MAX_EVASION = 60;
    static constexpr int32_t DEFAULT_WEAPON_SLOT = 6;

    StatTotals();

    UnitBaseAttribute MaxHP;
    UnitBaseAttribute HpRegen;
    UnitBaseAttribute LifeLeech;
    UnitBaseAttribute Damage;
    UnitBaseAttribute AttackSpeed;
    UnitBaseAttribute CritChance;
    UnitBaseAttribute MoveSpeed;
    UnitBaseAttribute Evasion;
    UnitBaseAttribute Armor;
    UnitBaseAttribute AttackRange;
    UnitBaseAttribute pickupRange;

    UnitSubAttribute ASWithDiffWeapon;
    UnitSubAttribute CoinBank;
    UnitSubAttribute DamageByCoin;
    UnitSubAttribute ItemDiscount;
    UnitSubAttribute ASWithRangeWeapon;
    UnitSubAttribute ASWithMeleWeapon;
    UnitSubAttribute HpLostPerSec;
    UnitSubAttribute ExploseRadius;
    UnitSubAttribute EnemySpeed;
    UnitSubAttribute EnemyCount;
    UnitSubAttribute ExpIncrease;
    UnitSubAttribute CoinCorupted;
    UnitSubAttribute BurningDamage;
    UnitSubAttribute FrostAura;
    UnitSubAttribute InstanceKill;
    UnitSubAttribute DamageWhenTakeHit;
    UnitSubAttribute DamageWhenLowHp;
    UnitSubAttribute BerserkDamageAdd;
    UnitSubAttribute OnHitDamageAdd;
    UnitSubAttribute CoinDamageAdd;
    UnitSubAttribute MultiWeaponAS;
    UnitSubAttribute BurningHit;
    UnitSubAttribute SlowHit;
    UnitSubAttribute FoodIncrease;

    UnitConditionAttrubute OnlyRangeWeapon;
    UnitConditionAttrubute OnlyMeleWeapon;
    UnitConditionAttrubute CannotRegen;
    UnitConditionAttrubute CannotMovingAttack;
    UnitConditionAttrubute OneHitFood;
    UnitConditionAttrubute DoubleRegenLowHp;
    UnitConditionAttrubute GunReload;

    UnitIntAttribue WeaponSlot;
    UnitIntAttribue FreeReroll;
    UnitIntAttribue SelfExplose;
    UnitIntAttribue ExtraArrow;
    UnitIntAttribue DeathExplose;

    int32_t MaxEvasion = DEFAULT_MAX_EVASION;

    // Bonuses that each owned weapon of the class adds to the base stats.
    std::map<EWeaponClass, ClassAttribute> dicClassAttribute;
    // Bonuses that only weapons of the class receive.
    std::map<EWeaponClass, ClassAttribute> dicClassOnly;
    // A per-stat bonus for every weapon; no source writes it, it is kept for the weapon getters.
    std::map<EBaseAttribute, UnitSubAttribute> dicClassAttributeAdd;
};
