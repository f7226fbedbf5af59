#pragma once

#include "platform/Behaviour.h"

class Collider2D;
class MeleWeapon;

// The damaging trigger of a melee weapon, live only while an attack runs. Every enemy or food can that
// begins to touch it takes the weapon's damage, read at the moment of contact.
class WeaponHurtBox : public Behaviour {
public:
    explicit WeaponHurtBox(Collider2D* collider) : weaponCollider(collider) {}

    void ActiveHurtBox(bool crit);
    void DeactiveHurtBox();
    void OnTriggerEnter2D(Collider2D& other) override;

    Collider2D* weaponCollider;
    MeleWeapon* parentWeapon = nullptr;
    bool isCrit = false;
};
