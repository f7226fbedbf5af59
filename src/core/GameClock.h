#pragma once

#include <functional>

#include "platform/Engine.h"

// The clock's pause switch, for the screens that freeze the game and for the player's death. The
// clock, which sits above them, serves it; they reach it through the world.
class GameClock {
public:
    static GameClock* Instance() { return Engine::Current<GameClock>(); }

    virtual void StopTimeScale() = 0;
    // The callback runs once t real seconds have passed, just before the freeze.
    virtual void StopTimeScale(float t, std::function<void()> cb) = 0;
    virtual void ReturnTimeScale() = 0;
    // A day under way with time running.
    virtual bool IsNormalGame() const = 0;

protected:
    GameClock() = default;
    ~GameClock() = default;
};
