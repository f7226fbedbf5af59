#pragma once

#include "platform/Vector2.h"

enum class PointerPhase { Down, Move, Up };

// One pointer change in canvas coordinates: the 720 × 1280 reference canvas, origin top-left, y down.
// Hosts convert window pixels before injecting, so listeners never see the window's letterboxing.
struct PointerEvent {
    static constexpr int MOUSE_POINTER = 0;

    PointerPhase phase = PointerPhase::Down;
    // The mouse is pointer 0; touches keep their finger ids.
    int pointerId = MOUSE_POINTER;
    Vector2 position;
    // Where this pointer went down, and how far it moved since its previous event.
    Vector2 pressPosition;
    Vector2 delta;
};
