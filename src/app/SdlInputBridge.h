#pragma once

#include <SDL.h>

class Input;
class SdlBackend;
class CanvasFit;

// Turns SDL's window events into the engine's input events in canvas coordinates: the mouse is
// pointer 0, every touch keeps its finger id, keys go by their lower-case names.
class SdlInputBridge {
public:
    SdlInputBridge(Input& input, const SdlBackend& backend, const CanvasFit& fit)
        : input_(input), backend_(backend), fit_(fit) {}

    void Handle(const SDL_Event& event);

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e, bool down);

    Input& input_;
    const SdlBackend& backend_;
    const CanvasFit& fit_;
    bool mouseHeld_ = false;
};
