#pragma once

#include "platform/Engine.h"
#include "platform/Signal.h"
#include "platform/WorldRegistry.h"
#include "player/JoyData.h"

// The joystick's announcements, one set per world: steering connects to them whether or not the
// joystick exists yet, and a new world starts without the listeners of an old one.
struct JoyEvents {
    Signal<JoyData> On_JoyTouchStart;
    Signal<JoyData> On_JoyTouching;
    Signal<JoyData> On_JoyTouchEnd;
    Signal<> OnDoubleClick;

    static JoyEvents& Of(Engine& world) { return world.registry().Owned<JoyEvents>(); }
};
