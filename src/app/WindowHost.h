#pragma once

class Application;
class SdlBackend;

// Plays in a resizable window: polls SDL events into the engine's input, measures each frame and
// paces the loop to the target frame rate when the display does not.
class WindowHost {
public:
    // A stalled frame (a dragged window, a breakpoint) counts as this much time at most.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    explicit WindowHost(Application& app) : app_(app) {}
    int Run();

private:
    void Loop(SdlBackend& backend);

    Application& app_;
};
