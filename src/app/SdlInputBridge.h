#pragma once

#include <SDL.h>

#include <string>
#include <vector>

class Input;
class SdlBackend;
class CanvasFit;

// Turns SDL's window events into the engine's input events in canvas coordinates: the mouse is
// pointer 0, every touch keeps its finger id, keys go by their lower-case names. Game controllers are
// opened as SDL announces them (also those present at start) through SDL's mapping database, which
// SDL_GAMECONTROLLERCONFIG or SDL_GAMECONTROLLERCONFIG_FILE can extend; each pad keeps SDL's instance id.
class SdlInputBridge {
public:
    SdlInputBridge(Input& input, const SdlBackend& backend, const CanvasFit& fit);
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    void Handle(const SDL_Event& event);
    static std::string KeyName(SDL_Keycode code);

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e, bool down);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);

    Input& input_;
    const SdlBackend& backend_;
    const CanvasFit& fit_;
    bool mouseHeld_ = false;
    bool controllersReady_ = false;
    std::vector<SDL_GameController*> controllers_;
};
