#pragma once

#include "weapons/WeaponHurtBox.h"

// The timer bomb's hurt box: a touch only tells the weapon, which plants its bomb; it deals no damage.
class TimerBombHurtBox : public WeaponHurtBox {
public:
    using WeaponHurtBox::WeaponHurtBox;

    void OnTriggerEnter2D(Collider2D& other) override;
};
