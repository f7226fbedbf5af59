/*
 * Translates a character's configured numbers into changes on the run's stats, through one switch
 * on the character id. What value1 to value4 mean is local to each case: the same field feeds
 * damage for one character and the coin bank for another. Some cases negate a value before adding
 * it, and some add flags or constants that the config does not carry. Nothing here clears earlier
 * contributions, so a recomputation relies on the stats having been reset before Apply runs.
 */
#include "stats/CharacterBonuses.h"

#include "data/EBaseAttribute.h"
#include "data/EWeaponClass.h"
#include "stats/StatsController.h"

namespace {

using Attr = EBaseAttribute;
using Class = EWeaponClass;

// This and the next three constants are fixed in code, so editing a character's config values does
// not change them.
constexpr float CHAR_5_ITEM_DISCOUNT = -100.0f;
constexpr float CHAR_9_HP_LOST_PER_SEC = 1.0f;
constexpr int32_t CHAR_6_WEAPON_SLOT = 1;
constexpr int32_t CHAR_22_MAX_EVASION = 90;

}  // namespace

void CharacterBonuses::Apply(const CharacterConfig& c, StatsController& s) {
    // There is no default branch: an id without a case leaves the stats as they were.
    switch (c.charID) {
        case EIdChar::Char_1:
            s.Damage.AddValueCount(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            s.AttackSpeed.AddValueCount(c.value3);
            break;
        case EIdChar::Char_2:
            // The class-bound call names the weapon class together with the stat, whereas the
            // plain calls on a stat, such as Evasion below, name no class.
            s.AddOnlyClassAttribute(Class::Unarmed, Attr::AttackSpeed, c.value1);
            s.Evasion.AddValueCount(c.value2);
            break;
        case EIdChar::Char_3:
            s.AddOnlyClassAttribute(Class::Element, Attr::Damage, c.value1);
            s.AddOnlyClassAttribute(Class::Element, Attr::AttackSpeed, c.value2);
            break;
        case EIdChar::Char_4:
            s.ASWithDiffWeapon.AddValue(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_5:
            s.CoinBank.AddValue(c.value1);
            s.DamageByCoin.AddValue(c.value2);
            s.ItemDiscount.AddValue(CHAR_5_ITEM_DISCOUNT);
            break;
        case EIdChar::Char_6:
            // Set rather than added, so the figure is 1 whatever the stat held before.
            s.WeaponSlot.SetValue(CHAR_6_WEAPON_SLOT);
            s.AttackSpeed.AddValueCount(c.value1);
            s.Damage.AddValueCount(c.value2);
            break;
        case EIdChar::Char_7:
            // The restriction is a flag and uses no config value, so value1 is already the first
            // bonus. Char_8, Char_9 and Char_10 follow the same pattern.
            s.OnlyRangeWeapon.SetValue(true);
            s.AttackRange.AddValueCount(c.value1);
            s.AttackSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_8:
            s.OnlyMeleWeapon.SetValue(true);
            s.Damage.AddValueCount(c.value1);
            s.LifeLeech.AddValueCount(c.value2);
            break;
        case EIdChar::Char_9:
            s.CannotRegen.SetValue(true);
            s.HpLostPerSec.AddValue(CHAR_9_HP_LOST_PER_SEC);
            s.LifeLeech.AddValueCount(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_10:
            s.CannotMovingAttack.SetValue(true);
            s.AttackSpeed.AddValueCount(c.value1);
            s.AttackRange.AddValueCount(c.value2);
            s.MoveSpeed.AddValueCount(c.value3);
            break;
        case EIdChar::Char_11:
            // The sign is turned here, so a value1 of 10 is added as -10, while value2 goes in as
            // it stands.
            s.ASWithMeleWeapon.AddValue(-c.value1);
            s.AddOnlyClassAttribute(Class::Gun, Attr::AttackSpeed, c.value2);
            break;
        case EIdChar::Char_12:
            s.MaxHP.AddValueCount(c.value1);
            s.Armor.AddValueCount(c.value2);
            s.HpRegen.AddValueCount(c.value3);
            break;
        case EIdChar::Char_13:
            s.AddOnlyClassAttribute(Class::Bow, Attr::Damage, c.value1);
            s.AttackRange.AddValueCount(c.value2);
            s.AddOnlyClassAttribute(Class::Bow, Attr::AttackSpeed, c.value3);
            break;
        case EIdChar::Char_14:
            s.MoveSpeed.AddValueCount(c.value1);
            s.Evasion.AddValueCount(c.value2);
            break;
        case EIdChar::Char_15:
            // Only the first two values are negated. With value1 = 5 and value3 = 20, move speed
            // gets -5 and the heavy class's attack range gets +20.
            s.MoveSpeed.AddValueCount(-c.value1);
            s.AttackSpeed.AddValueCount(-c.value2);
            s.AddOnlyClassAttribute(Class::Heavy, Attr::AttackRange, c.value3);
            s.AddOnlyClassAttribute(Class::Heavy, Attr::Damage, c.value4);
            break;
        case EIdChar::Char_16:
            s.AttackRange.AddValueCount(-c.value1);
            s.MaxHP.AddValueCount(-c.value2);
            s.CritChance.AddValueCount(c.value3);
            s.AttackSpeed.AddValueCount(c.value4);
            break;
        case EIdChar::Char_17:
            s.AttackSpeed.AddValueCount(-c.value1);
            s.AddOnlyClassAttribute(Class::Explose, Attr::Damage, c.value2);
            s.ExploseRadius.AddValue(c.value3);
            break;
        case EIdChar::Char_18:
            // All three values are negated, so positive config numbers lower the enemies' speed
            // and count as well as the character's own speed.
            s.MoveSpeed.AddValueCount(-c.value1);
            s.EnemySpeed.AddValue(-c.value2);
            s.EnemyCount.AddValue(-c.value3);
            break;
        case EIdChar::Char_19:
            s.ExpIncrease.AddValue(c.value1);
            // Negated, so a positive value2 pushes the discount the same way as Char_5's constant.
            s.ItemDiscount.AddValue(-c.value2);
            break;
        case EIdChar::Char_20:
            s.Damage.AddValueCount(c.value1);
            // Added with its sign kept, here and for Char_21, so a positive value raises the enemy
            // count where Char_18 lowers it.
            s.EnemyCount.AddValue(c.value2);
            s.CoinCorupted.AddValue(c.value3);
            break;
        case EIdChar::Char_21:
            s.Armor.AddValueCount(c.value1);
            s.EnemyCount.AddValue(c.value2);
            s.DamageWhenTakeHit.AddValue(c.value3);
            break;
        case EIdChar::Char_22:
            s.MoveSpeed.AddValueCount(c.value1);
            s.Evasion.AddValueCount(c.value2);
            s.Armor.AddValueCount(-c.value3);
            // A plain assignment that replaces the evasion cap, independent of the evasion added
            // above.
            s.MaxEvasion = CHAR_22_MAX_EVASION;
            break;
        // The braces keep kills local to this case, so a case added below cannot jump past its
        // initialisation.
        case EIdChar::Char_23: {
            // Grows with the kills of the run at the moment of each recomputation.
            const float kills = static_cast<float>(s.CurrentKill());
            s.Damage.AddValueCount(c.value1);
            s.AddOnlyClassAttribute(Class::Element, Attr::Damage, c.value2);
            // Damage gets a second contribution on top of value1: with value3 = 0.5 and 40 kills
            // it is 20. Max HP has only the part that depends on kills.
            s.Damage.AddValueCount(c.value3 * kills);
            s.MaxHP.AddValueCount(c.value4 * kills);
            break;
        }
    }
}
