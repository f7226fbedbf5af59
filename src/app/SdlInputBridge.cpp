#include "app/SdlInputBridge.h"

#include <cctype>
#include <string>

#include "platform/CanvasFit.h"
#include "platform/Input.h"
#include "platform/PointerEvent.h"
#include "platform/SdlBackend.h"

namespace {
std::string KeyName(SDL_Keycode code) {
    if (code == SDLK_BACKQUOTE) return "backquote";
    std::string name = SDL_GetKeyName(code);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

void SdlInputBridge::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, false);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(event.key, false);
            break;
        default:
            break;
    }
}

// SDL also reports touches as synthetic mouse events; those are skipped so a finger counts once.
void SdlInputBridge::HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    Vector2 canvas = fit_.WindowToCanvas(backend_.WindowPointToPixels({static_cast<float>(e.x), static_cast<float>(e.y)}));
    mouseHeld_ = down;
    input_.InjectPointer(down ? PointerPhase::Down : PointerPhase::Up, PointerEvent::MOUSE_POINTER, canvas.x, canvas.y);
}

void SdlInputBridge::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
    Vector2 canvas = fit_.WindowToCanvas(backend_.WindowPointToPixels({static_cast<float>(e.x), static_cast<float>(e.y)}));
    input_.InjectPointer(PointerPhase::Move, PointerEvent::MOUSE_POINTER, canvas.x, canvas.y);
}

void SdlInputBridge::HandleFinger(const SDL_TouchFingerEvent& e) {
    Vector2 size = backend_.outputSize();
    Vector2 canvas = fit_.WindowToCanvas({e.x * size.x, e.y * size.y});
    PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                         : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                  : PointerPhase::Move;
    // Finger ids start at 0 on some devices; shifting by one keeps pointer 0 for the mouse.
    input_.InjectPointer(phase, static_cast<int>(e.fingerId) + 1, canvas.x, canvas.y);
}

void SdlInputBridge::HandleKey(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat != 0) return;
    input_.InjectKey(down ? KeyPhase::Down : KeyPhase::Up, KeyName(e.keysym.sym));
}
