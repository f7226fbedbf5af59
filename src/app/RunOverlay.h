#pragma once

#include <array>
#include <cstdint>
#include <string>

class Renderer;
class CanvasPainter;

// A few lines of text over the arena (day, seconds left, coins, kills, level, HP) until the real HUD
// arrives. The text is rebuilt only when a number changes, so steady frames build no strings.
class RunOverlay {
public:
    explicit RunOverlay(Renderer& renderer);
    ~RunOverlay();
    RunOverlay(const RunOverlay&) = delete;
    RunOverlay& operator=(const RunOverlay&) = delete;

private:
    void Draw(CanvasPainter& painter);
    bool Refresh();

    Renderer& renderer_;
    uint32_t overlayId_ = 0;
    using Shown = std::array<int, 7>;
    std::string text_;
    Shown shown_{};
};
