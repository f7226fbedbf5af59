#pragma once

class Application;

// Runs frames of exactly 1/60 s without a display. With a screenshot path it renders offscreen after
// the last frame and writes the PNG.
class HeadlessHost {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    static constexpr int DEFAULT_FRAMES = 600;

    explicit HeadlessHost(Application& app) : app_(app) {}
    int Run();

private:
    bool AttachOffscreen();
    int RunConsole();
    int RunAutoplay();
    // A safety net far beyond any real run (about 28 simulated hours), so a stuck run still ends.
    static constexpr long long MAX_AUTOPLAY_FRAMES = 6'000'000;

    Application& app_;
};
