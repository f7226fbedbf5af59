#pragma once

#include <cstdint>

#include "data/EIdChar.h"
#include "platform/Engine.h"

class DataPlayer;

// The holder of the one live profile and of the profile operations that the characters and the run's
// book-keeping below it use. The player object, which sits above them, holds the profile and serves
// it through the world.
class ProfileHolder {
public:
    static ProfileHolder* Instance() { return Engine::Current<ProfileHolder>(); }

    virtual DataPlayer& PLayerData() = 0;
    // Replaces the live profile by the stored one, or by a new one when none can be read.
    virtual void LoadData() = 0;
    // Announces ON_COINS_CHANGE after the change.
    virtual void AddHeroPiece(int32_t val) = 0;
    virtual int32_t currentHeroPiece() const = 0;
    virtual void AddEnemyKill(int32_t val) = 0;
    virtual void AddRecord(EIdChar idChar, int32_t wave) = 0;
    virtual int32_t GetRecord(EIdChar id) const = 0;
    virtual bool OwnedCharacter(EIdChar charId) const = 0;
    virtual void UpgradeCharacter(EIdChar charID) = 0;

protected:
    ProfileHolder() = default;
    ~ProfileHolder() = default;
};
