#pragma once

#include <string>

// Keeps replays of this session where a person finds them (the data directory's replays folder). The
// application registers one in the world's registry when it records; a screen that finds none offers
// no replay.
class IReplayShelf {
public:
    struct Saved {
        bool ok = false;
        // The saved file's name as the person should look for it, or what went wrong.
        std::string text;
    };

    virtual ~IReplayShelf() = default;
    virtual Saved SaveReplay() = 0;
};
