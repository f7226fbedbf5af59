#pragma once

#include "platform/Engine.h"

// The player's music and sound switches as the sound service reads them. They live in the profile,
// which sits above the services; its holder serves them through the world.
class SoundSettings {
public:
    static SoundSettings* Instance() { return Engine::Current<SoundSettings>(); }

    virtual bool GetMusicSetting() const = 0;
    virtual bool GetSoundSetting() const = 0;

protected:
    SoundSettings() = default;
    ~SoundSettings() = default;
};
