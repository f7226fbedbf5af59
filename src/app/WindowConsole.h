#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "app/Console.h"

class ActionMap;
class CanvasPainter;
class Renderer;

// The console inside the window: the keys and pad buttons of the console action (backquote unless
// rebound) open a command line over the game; while it is open, typing goes to it instead of the game.
// Enter runs the line, Escape or the console action closes it.
class WindowConsole {
public:
    static constexpr size_t HISTORY_LINES = 8;

    WindowConsole(Console& console, Renderer& renderer, const ActionMap& actions);
    ~WindowConsole();
    WindowConsole(const WindowConsole&) = delete;
    WindowConsole& operator=(const WindowConsole&) = delete;

    // True when the event was the console's and must not reach the game.
    bool Handle(const SDL_Event& event);
    bool open() const { return open_; }

private:
    void Toggle();
    bool IsToggle(const SDL_Event& event) const;
    bool IsToggleText(const char* text) const;
    void Run();
    void Draw(CanvasPainter& painter);

    Console& console_;
    Renderer& renderer_;
    const ActionMap& actions_;
    uint32_t overlayId_ = 0;
    bool open_ = false;
    std::string line_;
    std::deque<std::string> history_;
};
