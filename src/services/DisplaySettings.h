#pragma once

#include "platform/Engine.h"
#include "services/DisplayOptions.h"

// The player's display options as the services and the screens read them. They live in the profile,
// which sits above the services; its holder serves them through the world.
class DisplaySettings {
public:
    static DisplaySettings* Instance() { return Engine::Current<DisplaySettings>(); }
    // The options in force: the defaults when no profile is loaded.
    static const DisplayOptions& Current();
    // The share of a flash's brightness kept when flashes are reduced.
    static constexpr float REDUCED_FLASH_SHARE = 0.2f;
    // The peak alpha that a flash of this alpha reaches under the current options.
    static float FlashAlpha(float alpha);

    virtual const DisplayOptions& GetDisplayOptions() const = 0;

protected:
    DisplaySettings() = default;
    ~DisplaySettings() = default;
};
