#include "app/WindowConsole.h"

#include "platform/CanvasPainter.h"
#include "platform/Renderer.h"

namespace {
constexpr TextStyle STYLE{FontStyle::Regular, 20.0f, TextAlign::Left, 680.0f, Color::Clear()};
constexpr float PANEL_HEIGHT = 300.0f;
}  // namespace

WindowConsole::WindowConsole(Console& console, Renderer& renderer) : console_(console), renderer_(renderer) {
    // Drawn above everything else.
    overlayId_ = renderer_.AddOverlay([this](CanvasPainter& painter) { Draw(painter); }, 1000);
}

WindowConsole::~WindowConsole() {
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

bool WindowConsole::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE) {
        if (event.key.repeat == 0) Toggle();
        return true;
    }
    if (!open_) return false;
    if (event.type == SDL_TEXTINPUT) {
        if (event.text.text[0] != '`') line_ += event.text.text;
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE) Toggle();
        if (key == SDLK_BACKSPACE && !line_.empty()) line_.pop_back();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Run();
        return true;
    }
    return event.type == SDL_KEYUP;
}

void WindowConsole::Run() {
    if (line_.empty()) return;
    history_.push_back("> " + line_);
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
