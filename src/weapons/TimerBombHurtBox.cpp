/*
 * Passes each touch to the weapon's matching OnHit, looking for an enemy before a can and ignoring
 * anything that is neither.
 */
#include "weapons/TimerBombHurtBox.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "weapons/MeleWeapon.h"

void TimerBombHurtBox::OnTriggerEnter2D(Collider2D& other) {
    if (parentWeapon == nullptr) return;
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        parentWeapon->OnHit(*enemy);
    } else if (FoodCan* can = other.gameObject().GetComponent<FoodCan>()) {
        parentWeapon->OnHit(*can);
    }
}
