/*
 * Turns trigger contacts into damage: activation stores the crit flag and enables the collider, an
 * entering enemy or can is reported to the parent weapon and then damaged, and deactivation ends
 * further contacts.
 */
#include "weapons/WeaponHurtBox.h"

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "weapons/MeleWeapon.h"

// The flag is set before the collider goes live, so a contact reads this attack's crit.
void WeaponHurtBox::ActiveHurtBox(bool crit) {
    isCrit = crit;
    if (weaponCollider != nullptr) weaponCollider->SetEnabled(true);
}

void WeaponHurtBox::DeactiveHurtBox() {
    if (weaponCollider != nullptr) weaponCollider->SetEnabled(false);
}

void WeaponHurtBox::OnTriggerEnter2D(Collider2D& other) {
    if (parentWeapon == nullptr) return;
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        parentWeapon->OnHit(*enemy);
        enemy->TakeDamage(parentWeapon->Damage(), parentWeapon->pushBackBase, nullptr, false, isCrit,
                          parentWeapon->damageSource);
    } else if (FoodCan* can = other.gameObject().GetComponent<FoodCan>()) {
        parentWeapon->OnHit(*can);
        can->TakeDamage(parentWeapon->Damage(), isCrit);
    }
}
