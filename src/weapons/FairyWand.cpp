/*
 * Fires the base shot, then the extra bullets with the weapon's crit flag; a BulletNumb of 1 adds
 * none.
 */
#include "weapons/FairyWand.h"

#include "services/Helper.h"

void FairyWand::Shot() {
    RangeWeapon::Shot();
    for (int i = 1; i < BulletNumb(); ++i)
        ShotBullet(crit, Helper::InsideUnitCircle().Normalized().ToVector3());
}
