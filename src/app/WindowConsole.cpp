/*
 * Shows a command line over the game and runs what is typed into it. Handle sees SDL events first:
 * the toggle key or button flips the open state, and while open, text gathers in line_ until Enter
 * passes it to Run, which stores the line and its answer in the history. Draw is called back by
 * the renderer as an overlay and reads that same state, painting nothing while closed.
 */
#include "app/WindowConsole.h"

#include "app/SdlInputBridge.h"
#include "platform/ActionMap.h"
#include "platform/CanvasPainter.h"
#include "platform/Renderer.h"
#include "profile/ControlBindings.h"

namespace {
constexpr TextStyle STYLE{FontStyle::Regular, 20.0f, TextAlign::Left, 680.0f, Color::Clear()};
// Must hold the full history and the input line. Eight entries 30 apart, starting at 12, put the
// last at 222, and the input line sits below at 264.
constexpr float PANEL_HEIGHT = 300.0f;
}  // namespace

WindowConsole::WindowConsole(Console& console, Renderer& renderer, const ActionMap& actions)
    : console_(console), renderer_(renderer), actions_(actions) {
    // Drawn above everything else.
    overlayId_ = renderer_.AddOverlay([this](CanvasPainter& painter) { Draw(painter); }, 1000);
}

WindowConsole::~WindowConsole() {
    // The overlay callback holds this object's pointer, so it has to go before the object does.
    renderer_.RemoveOverlay(overlayId_);
    if (open_) SDL_StopTextInput();
}

void WindowConsole::Toggle() {
    open_ = !open_;
    if (open_) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool WindowConsole::IsToggle(const SDL_Event& event) const {
    if (event.type == SDL_KEYDOWN) {
        return actions_.HasKey(ControlBindings::CONSOLE, SdlInputBridge::KeyName(event.key.keysym.sym));
    }
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return false;
    const char* button = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
    return button != nullptr && actions_.HasPadButton(ControlBindings::CONSOLE, button);
}

// The character of the key that opened the console arrives as text right after it.
bool WindowConsole::IsToggleText(const char* text) const {
    const std::string typed(text);
    if (typed == "`") return actions_.HasKey(ControlBindings::CONSOLE, "backquote");
    return actions_.HasKey(ControlBindings::CONSOLE, typed);
}

bool WindowConsole::Handle(const SDL_Event& event) {
    if (IsToggle(event)) {
        // Key repeats of a held toggle key are swallowed without toggling, otherwise holding it
        // would make the console flicker open and shut.
        if (event.type != SDL_KEYDOWN || event.key.repeat == 0) Toggle();
        return true;
    }
    if (!open_) return false;
    if (event.type == SDL_TEXTINPUT) {
        // The toggle key's own character is dropped at any time, so it can't be typed into a
        // command.
        if (!IsToggleText(event.text.text)) line_ += event.text.text;
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        SDL_Keycode key = event.key.keysym.sym;
        // Reached only while open, so Escape can only close here. The unfinished line is kept for
        // the next opening.
        if (key == SDLK_ESCAPE) Toggle();
        if (key == SDLK_BACKSPACE && !line_.empty()) line_.pop_back();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Run();
        return true;
    }
    // Key releases are taken as well while open; other events, such as mouse motion, still go to
    // the game.
    return event.type == SDL_KEYUP;
}

void WindowConsole::Run() {
    if (line_.empty()) return;
    history_.push_back("> " + line_);
    // The answer is one entry whatever its length, so a command adds two entries and eight hold
    // the last four commands.
    history_.push_back(console_.Execute(line_));
    while (history_.size() > HISTORY_LINES) history_.pop_front();
    line_.clear();
}

void WindowConsole::Draw(CanvasPainter& painter) {
    if (!open_) return;
    painter.FillRect({0, 0, 720, PANEL_HEIGHT}, Color{0, 0, 0, 0.75f});
    float y = 12.0f;
    for (const std::string& entry : history_) {
        painter.DrawText(entry, STYLE, {16.0f, y}, {0, 0}, Color{0.8f, 0.9f, 1.0f, 1.0f});
        y += 30.0f;
    }
    painter.DrawText("` " + line_ + "_", STYLE, {16.0f, PANEL_HEIGHT - 36.0f}, {0, 0}, Color::White());
}
