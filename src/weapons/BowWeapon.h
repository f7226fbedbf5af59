#pragma once

#include "weapons/RangeWeapon.h"

// A ranged weapon that looses a fan of arrows, all critical or none. Its shots end no attack: the arm
// keeps pointing where the last volley went until the next one aims it again.
class BowWeapon : public RangeWeapon {
public:
    // Degrees between neighbouring arrows, and the widest fan.
    static constexpr float ARROW_SPREAD = 15.0f;
    static constexpr float MAX_FAN = 120.0f;

    void Shot() override;
    virtual void ShotArrow(bool isCrit, float angle);

    // The angles of a volley of count arrows around aim, first to last.
    static float FanFirst(float aim, int count);
    static float FanStep(int count);
};
