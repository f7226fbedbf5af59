#pragma once

#include <array>

#include "platform/Vector3.h"
#include "weapons/WeaponBullet.h"

// An arrow that wanders along a smooth curve through random points around where it was loosed, for
// at most its weapon's EffectHit seconds.
class DarkSoulBowBullet : public WeaponBullet {
public:
    static constexpr size_t PATH_POINTS = 10;

    // Replaces the straight flight; the end of the path or of its time, whichever comes first, takes it
    // back to the pool.
    void ShotBullet() override;

private:
    // Points the arrow the way it has just moved.
    void TurnAlongPath();

    std::array<Vector3, PATH_POINTS> waypoints_{};
    Vector3 lastPosition_{};
};
