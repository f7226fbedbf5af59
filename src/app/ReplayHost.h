#pragma once

class Application;
class SdlBackend;
class SessionPlayer;

// Plays a replay back: headless as fast as it can, or in a window at the recorded pace times the
// chosen speed, with the playback controls over it. The exit code says what it found.
class ReplayHost {
public:
    static constexpr int DIVERGED_EXIT = 1;
    static constexpr int DAMAGED_EXIT = 3;
    // Frames played per drawn frame at most, so a slow machine still draws now and then at ×8.
    static constexpr int MAX_FRAMES_PER_DRAW = 64;

    explicit ReplayHost(Application& app) : app_(app) {}
    int Run();

private:
    void Step(SessionPlayer& player);
    int RunWindow(SessionPlayer& player);
    void Loop(SdlBackend& backend, SessionPlayer& player);
    int Report(const SessionPlayer& player) const;

    Application& app_;
};
