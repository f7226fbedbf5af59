/*
 * Fires a volley in one call, every pellet sharing the attack's single critical roll, and kicks
 * the hand once after the last pellet.
 */
#include "weapons/ShortGun.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "weapons/WeaponArm.h"

void ShortGun::Shot() {
    const float aim = currentArm->HandSlot->rotation();
    Random& random = engine().random();
    for (int i = 0; i < BulletNumb(); ++i) {
        const int offset = random.Range(-SPREAD, SPREAD);
        ShotBullet(crit, Helper::GetDirectionFromAngle(aim + static_cast<float>(offset)));
    }
    Recoil();
}
