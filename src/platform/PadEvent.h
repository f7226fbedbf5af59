#pragma once

#include <string_view>

enum class PadPhase { Connected, Disconnected, ButtonDown, ButtonUp, Axis };

// The analogue inputs of a standard game pad, in the order of PadNames::AXES.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// One game-pad change. Pads are told apart by the id the host gives them; buttons go by the standard
// mapping's names ("a", "b", "start", "dpup"...). Stick axes run from -1 to 1 with y pointing down,
// triggers from 0 to 1.
struct PadEvent {
    PadPhase phase = PadPhase::ButtonDown;
    int pad = 0;
    // Points into the input's own name table; empty unless a button changed.
    std::string_view button;
    PadAxis axis = PadAxis::LeftX;
    float value = 0.0f;
};
