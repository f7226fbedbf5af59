/*
 * Adds burning equal to bulletDamage, then passes the target to the ordinary bullet hit.
 */
#include "weapons/MagicWandBullet.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"

void MagicWandBullet::Hit(FoodCan& can) {
    can.AddBurning(bulletDamage);
    WeaponBullet::Hit(can);
}

void MagicWandBullet::Hit(Enemy& enemy) {
    enemy.AddBurning(bulletDamage);
    WeaponBullet::Hit(enemy);
}
