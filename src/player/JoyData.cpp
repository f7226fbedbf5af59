/*
 * Turns a joystick reading around, or rebuilds its direction from an angle.
 */
#include "player/JoyData.h"

#include <cmath>

#include "services/Helper.h"

void JoyData::Revert() {
    direction = -direction;
    // 270 becomes 90.
    angle = std::fmod(angle + 180.0f, 360.0f);
}

void JoyData::UpdateDirectionByAngle(float a) {
    angle = a;
    direction.x = Helper::Sin(a);
    direction.z = Helper::Cos(a);
}
