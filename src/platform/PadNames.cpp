/*
 * Finds pad names by linear search in the name tables.
 */
#include "platform/PadNames.h"

#include <algorithm>

bool PadNames::IsButton(std::string_view name) {
    return std::find(BUTTONS.begin(), BUTTONS.end(), name) != BUTTONS.end();
}

std::optional<PadAxis> PadNames::Axis(std::string_view name) {
    auto it = std::find(AXES.begin(), AXES.end(), name);
    if (it == AXES.end()) return std::nullopt;
    // The index is the enum value: "righty" stands at 3, as does RightY.
    return static_cast<PadAxis>(it - AXES.begin());
}
