#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/Rect.h"

class CanvasFit;
class CanvasPainter;
class Renderer;
class SdlBackend;
class SessionPlayer;

// The window playback's controls, drawn over the game and never given to it: a pause button, the
// four speeds and a progress bar by frame count. Space pauses, 1 2 4 8 pick a speed; the mouse
// presses the buttons.
class ReplayControls {
public:
    static constexpr int SPEEDS[] = {1, 2, 4, 8};

    ReplayControls(Renderer& renderer, const SdlBackend& backend, const CanvasFit& fit,
                   const SessionPlayer& player);
    ~ReplayControls();
    ReplayControls(const ReplayControls&) = delete;
    ReplayControls& operator=(const ReplayControls&) = delete;

    void Handle(const SDL_Event& event);
    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    void SetVerdict(std::string verdict) { verdict_ = std::move(verdict); }

private:
    static Rect PauseButton();
    static Rect SpeedButton(int index);
    void Click(const Vector2& canvas);
    void Draw(CanvasPainter& painter) const;

    Renderer& renderer_;
    const SdlBackend& backend_;
    const CanvasFit& fit_;
    const SessionPlayer& player_;
    uint32_t overlayId_ = 0;
    bool paused_ = false;
    int speed_ = 1;
    std::string verdict_;
};
