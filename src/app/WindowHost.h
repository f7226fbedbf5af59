#pragma once

#include <string>

class Application;
class Engine;
class SdlBackend;

// Plays in a resizable window: polls SDL events into the engine's input, measures each frame and
// paces the loop to the target frame rate when the display does not.
class WindowHost {
public:
    // A stalled frame (a dragged window, a breakpoint) counts as this much time at most.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    explicit WindowHost(Application& app) : app_(app) {}
    int Run();

    // Opens the window with its sound and hands it to the engine's renderer; on failure says why and
    // gives none, with the exit code to leave with.
    static SdlBackend* OpenWindow(Engine& engine, const std::string& audioOutPath, int& exitCode);

private:
    void Loop(SdlBackend& backend);

    Application& app_;
};
