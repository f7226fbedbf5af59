#pragma once

#include <optional>
#include <string_view>

#include "platform/Ease.h"

// The named easing functions: progress in [0, 1] to eased progress, exactly 0 at 0 and 1 at 1 (Back and
// Elastic overshoot in between).
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "Linear", "InQuad", "OutBack", "InOutBounce", ...; nothing for an unknown name.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};
