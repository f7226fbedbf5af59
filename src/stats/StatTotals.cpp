/*
 * Builds the totals before any source is added, with a map entry for each weapon class and base
 * stat, because StatsController ignores missing keys.
 */
#include "stats/StatTotals.h"

StatTotals::StatTotals() {
    WeaponSlot.SetValue(DEFAULT_WEAPON_SLOT);
    for (EWeaponClass weaponClass : EnumValues<EWeaponClass>()) {
        dicClassAttribute.emplace(weaponClass, ClassAttribute{});
        dicClassOnly.emplace(weaponClass, ClassAttribute{});
    }
    for (EBaseAttribute attribute : EnumValues<EBaseAttribute>())
        dicClassAttributeAdd.emplace(attribute, UnitSubAttribute{});
}
