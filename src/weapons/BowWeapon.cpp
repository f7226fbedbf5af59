/*
 * Spreads a volley evenly around the hand's current angle, rolling the critical once for all its
 * arrows. Shot takes the first angle and the step from the two static helpers, and ShotArrow sets
 * up one arrow at a time.
 */
#include "weapons/BowWeapon.h"

#include <algorithm>

#include "platform/Transform.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponBullet.h"

float BowWeapon::FanStep(int count) {
    if (count < 2) return 0.0f;
    // Three arrows span 30 degrees, 15 apart; eleven would span 150, so they are held to 120 and
    // stand 12 apart.
    const float spread = std::clamp(static_cast<float>(count - 1) * ARROW_SPREAD, 0.0f, MAX_FAN);
    return spread / static_cast<float>(count - 1);
}

float BowWeapon::FanFirst(float aim, int count) {
    // Half the fan lies on each side of the aim: three arrows aimed at 90 start at 75 and end at
    // 105.
    return aim - FanStep(count) * static_cast<float>(std::max(count - 1, 0)) * 0.5f;
}

void BowWeapon::Shot() {
    const float angle = currentArm->HandSlot->rotation();
    const bool volleyCrit = RollCrit();
    const int count = BulletNumb();
    if (count < 2) {
        ShotArrow(volleyCrit, angle);
        return;
    }
    const float first = FanFirst(angle, count);
    const float step = FanStep(count);
    for (int i = 0; i < count; ++i) ShotArrow(volleyCrit, first + step * static_cast<float>(i));
}

void BowWeapon::ShotArrow(bool isCrit, float angle) {
    PlayFx();
    WeaponBullet* arrow = TakeBullet();
    if (arrow == nullptr) return;
    arrow->transform().SetRotation(angle);
    arrow->InitBullet(this, isCrit);
}
