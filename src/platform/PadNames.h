#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/PadEvent.h"

// The names of the standard game-pad mapping, as SDL's game-controller database spells them.
class PadNames {
public:
    static constexpr std::array<std::string_view, 15> BUTTONS = {
        "a",         "b",          "x",           "y",          "back",
        "guide",     "start",      "leftstick",   "rightstick", "leftshoulder",
        "rightshoulder", "dpup",   "dpdown",      "dpleft",     "dpright"};
    static constexpr std::array<std::string_view, 6> AXES = {"leftx",  "lefty",        "rightx",
                                                             "righty", "lefttrigger", "righttrigger"};

    // Exact, lower-case names only.
    static bool IsButton(std::string_view name);
    static std::optional<PadAxis> Axis(std::string_view name);
    static std::string_view Name(PadAxis axis) { return AXES[static_cast<size_t>(axis)]; }
};
