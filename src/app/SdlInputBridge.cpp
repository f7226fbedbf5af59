/*
 * Routes SDL events to the Input object, converting positions, key names, pad buttons and axis
 * values on the way. Handle picks the handler by event type, and mouse and finger positions pass
 * through CanvasFit to reach canvas units. Two pieces of state span events: mouseHeld_, which lets
 * motion through while the left button is down, and controllers_, the open pad handles owned here
 * until CloseController or the destructor closes them.
 */
#include "app/SdlInputBridge.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/CanvasFit.h"
#include "platform/Input.h"
#include "platform/PadEvent.h"
#include "platform/PadNames.h"
#include "platform/PointerEvent.h"
#include "platform/SdlBackend.h"

namespace {
// SDL axis values run from -32768 to 32767, so a full push one way gives 1.0 and the other way
// about -1.00003, a hair past -1.
constexpr float AXIS_SCALE = 1.0f / 32767.0f;
}  // namespace

SdlInputBridge::SdlInputBridge(Input& input, const SdlBackend& backend, const CanvasFit& fit)
    : input_(input), backend_(backend), fit_(fit) {
    // A failed start costs only the pads, as the other events need nothing from this subsystem.
    // The flag makes the destructor quit it only if it was started.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersReady_) std::fprintf(stderr, "morvane: game pads are off: %s\n", SDL_GetError());
}

SdlInputBridge::~SdlInputBridge() {
    // The handles belong to the subsystem, so they are closed before it shuts down.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL names the backquote key by its symbol, so it gets a word here; other names are lowered, as
// "Space" to "space". The cast to unsigned char matters because tolower is undefined for negative
// values, which the bytes of a non-ASCII name can be.
std::string SdlInputBridge::KeyName(SDL_Keycode code) {
    if (code == SDLK_BACKQUOTE) return "backquote";
    std::string name = SDL_GetKeyName(code);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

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
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons beyond the standard mapping (paddles, touchpad) have no binding to reach.
            if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
                name != nullptr && PadNames::IsButton(name)) {
                input_.InjectPadButton(event.type == SDL_CONTROLLERBUTTONDOWN ? KeyPhase::Down : KeyPhase::Up,
                                       event.cbutton.which, name);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The cast is right only while PadAxis numbers its axes in SDL's order; the bound
            // keeps out indexes SDL has no name for.
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                input_.InjectPadAxis(event.caxis.which, static_cast<PadAxis>(event.caxis.axis),
                                     static_cast<float>(event.caxis.value) * AXIS_SCALE);
            }
            break;
        default:
            break;
    }
}

// SDL also reports touches as synthetic mouse events; those are skipped so a finger counts once.
void SdlInputBridge::HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    // SDL gives mouse positions in window points, which differ from pixels on high-density
    // displays, hence the two conversions.
    Vector2 canvas = fit_.WindowToCanvas(backend_.WindowPointToPixels({static_cast<float>(e.x), static_cast<float>(e.y)}));
    mouseHeld_ = down;
    input_.InjectPointer(down ? PointerPhase::Down : PointerPhase::Up, PointerEvent::MOUSE_POINTER, canvas.x, canvas.y);
}

void SdlInputBridge::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
    // Motion without a held left button is dropped, so the engine gets drags from the mouse but no
    // hovering.
    if (e.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
    Vector2 canvas = fit_.WindowToCanvas(backend_.WindowPointToPixels({static_cast<float>(e.x), static_cast<float>(e.y)}));
    input_.InjectPointer(PointerPhase::Move, PointerEvent::MOUSE_POINTER, canvas.x, canvas.y);
}

void SdlInputBridge::HandleFinger(const SDL_TouchFingerEvent& e) {
    // Finger positions come as fractions of the window, so they are scaled straight to pixels: x
    // 0.5 on an output 1920 wide is 960.
    Vector2 size = backend_.outputSize();
    Vector2 canvas = fit_.WindowToCanvas({e.x * size.x, e.y * size.y});
    PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                         : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                  : PointerPhase::Move;
    // Finger ids start at 0 on some devices; shifting by one keeps pointer 0 for the mouse.
    input_.InjectPointer(phase, static_cast<int>(e.fingerId) + 1, canvas.x, canvas.y);
}

void SdlInputBridge::HandleKey(const SDL_KeyboardEvent& e, bool down) {
    // Auto-repeat is dropped, so a held key gives one Down and, on release, one Up.
    if (e.repeat != 0) return;
    input_.InjectKey(down ? KeyPhase::Down : KeyPhase::Up, KeyName(e.keysym.sym));
}

// SDL announces a pad by its device index and every later event by its instance id.
void SdlInputBridge::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        std::fprintf(stderr, "morvane: game pad %d cannot be opened: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // For a pad that is already open SDL returns the same handle and counts the opening. Closing
    // it here gives back just that extra reference, and the pad is not announced twice.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.push_back(controller);
    input_.InjectPadConnection(id, true);
}

void SdlInputBridge::CloseController(SDL_JoystickID id) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    // A pad that could not be opened was not stored, so its removal ends here without a
    // disconnect.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    input_.InjectPadConnection(id, false);
}
