/*
 * Runs the game in a window from opening it to quitting. Run opens sound and window, then Loop
 * repeats one cycle: events, quit checks, game step, device poll, drawing and a sleep if time is
 * left. The renderer owns the backend, while the loop works through a plain pointer to it.
 */
#include "app/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/Application.h"
#include "app/AudioOutput.h"
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/SdlInputBridge.h"
#include "app/WindowConsole.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SdlBackend.h"

SdlBackend* WindowHost::OpenWindow(Engine& engine, const std::string& audioOutPath, int& exitCode) {
    if (!AudioOutput::AttachWindow(engine, audioOutPath)) {
        exitCode = CommandLine::BAD_OPTION_EXIT;
        return nullptr;
    }
    std::string error;
    auto backend = SdlBackend::CreateWindowed(error);
    if (!backend) {
        std::fprintf(stderr, "morvane: cannot open a window: %s (try --headless)\n", error.c_str());
        exitCode = 1;
        return nullptr;
    }
    // Taken before the move, which leaves the unique pointer empty.
    SdlBackend* sdl = backend.get();
    engine.renderer().SetBackend(std::move(backend));
    return sdl;
}

int WindowHost::Run() {
    int exitCode = 0;
    SdlBackend* sdl = OpenWindow(app_.engine(), app_.options().audioOutPath, exitCode);
    if (sdl == nullptr) return exitCode;
    Loop(*sdl);
    return 0;
}

void WindowHost::Loop(SdlBackend& backend) {
    Engine& engine = app_.engine();
    SdlInputBridge bridge(engine.input(), backend, engine.renderer().canvasFit());
    Console console(engine, app_.values(), [this] { app_.BeforeFrame(); });
    WindowConsole windowConsole(console, engine.renderer(), engine.input().actions());
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    int64_t frames = 0;
    const LaunchOptions& options = app_.options();
    while (true) {
        SdlBackend::PollResult poll = backend.PollEvents([&](const SDL_Event& e) {
            // The console has first claim on each event, and the game's input gets only what it
            // declines.
            if (!windowConsole.Handle(e)) bridge.Handle(e);
        });
        // Checked after the events and before the step, so a quit request ends the loop without
        // another frame.
        if (poll.closeRequested || app_.device().quitRequested() || console.quitRequested()) return;
        uint64_t now = SDL_GetPerformanceCounter();
        // With a counter frequency of 1000000, a gap of 250000 ticks is 0.25 s and is cut to 0.1
        // s.
        float dt = std::min(MAX_FRAME_TIME, static_cast<float>(now - last) / static_cast<float>(frequency));
        last = now;
        app_.BeforeFrame();
        engine.Frame(dt);
        app_.device().Poll();
        engine.Render();
        // Zero or less means no limit, and frames are then not counted.
        if (options.frames > 0 && ++frames >= options.frames) return;
        // Vsync usually paces the loop; without it, sleep off the rest of the frame.
        float budget = 1.0f / static_cast<float>(engine.targetFrameRate());
        float spent = static_cast<float>(SDL_GetPerformanceCounter() - now) / static_cast<float>(frequency);
        // At a target of 60 the budget is about 16.7 ms. A frame that took 5 ms sleeps 10 ms, nine
        // tenths of the remainder rounded down, since a sleep may overrun; one that took over 15
        // ms does not sleep.
        if (spent < budget * 0.9f) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0f * 0.9f));
    }
}
