#pragma once

#include "platform/Vector3.h"

// The one optional value an event may carry.
struct EventPayload {
    enum class Kind { None, Float, Point };
    Kind kind = Kind::None;
    float value = 0.0f;
    Vector3 point{};

    static EventPayload None() { return {}; }
    static EventPayload Of(float v) { return {Kind::Float, v, {}}; }
    static EventPayload Of(const Vector3& p) { return {Kind::Point, 0.0f, p}; }
};
