/*
 * Gives access to the display options in force, falling back to static defaults so that the
 * returned reference stays valid.
 */
#include "services/DisplaySettings.h"

const DisplayOptions& DisplaySettings::Current() {
    static const DisplayOptions DEFAULTS;
    const DisplaySettings* settings = Instance();
    return settings != nullptr ? settings->GetDisplayOptions() : DEFAULTS;
}

// With reduced flashes an alpha of 0.5 becomes 0.1.
float DisplaySettings::FlashAlpha(float alpha) {
    return Current().reducedFlashes ? alpha * REDUCED_FLASH_SHARE : alpha;
}
