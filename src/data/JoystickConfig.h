#pragma once

// The in-run joystick as placed on the screen, in canvas units (the 720 x 1280 reference canvas).
struct JoystickConfig {
    float baseSize = 220.0f;
    float knobSize = 100.0f;
    // Rest position of the base's centre, canvas coordinates (origin top-left, y down).
    float restX = 360.0f;
    float restY = 1050.0f;
    float speedDeltaDrag = 1.23f;
    float JoyRadius = 100.0f;
    float JoyScaleBG = 100.0f;
    float JoyScaleTouch = 100.0f;
    bool bShowDirection = true;
};
