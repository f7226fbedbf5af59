/*
 * Lands the ordinary melee hit first, then adds the slow.
 */
#include "weapons/Acupuncture.h"

#include "enemies/Enemy.h"

void Acupuncture::OnHit(Enemy& target) {
    MeleWeapon::OnHit(target);
    target.AddSlowHit(static_cast<float>(EffectHit()));
}
