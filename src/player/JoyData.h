#pragma once

#include "platform/Vector3.h"

// One joystick reading, passed by value. direction holds the unit drag vector with its vertical part
// in z (times the joystick's vertical speed factor); _moveDirection is the same on the x-y plane.
struct JoyData {
    Vector3 direction;
    Vector3 _moveDirection;
    // Compass degrees: 0 straight up, 90 right, growing clockwise.
    float angle = 0.0f;
    // Distance of the finger from the joystick origin in canvas units, not clamped.
    float length = 0.0f;

    void Revert();
    void UpdateDirectionByAngle(float a);
};
