#pragma once

#include <cstdint>

#include "platform/Engine.h"

class DataPlayer;

// The holder of the one live profile, for the characters and the run's book-keeping below it. The
// player object, which sits above them, holds the profile and serves it through the world.
class ProfileHolder {
public:
    static ProfileHolder* Instance() { return Engine::Current<ProfileHolder>(); }

    virtual DataPlayer& PLayerData() = 0;
    // Announces ON_COINS_CHANGE after the change.
    virtual void AddHeroPiece(int32_t val) = 0;
    // Replaces the live profile by the stored one, or by a new one when none can be read.
    virtual void LoadData() = 0;

protected:
    ProfileHolder() = default;
    ~ProfileHolder() = default;
};
