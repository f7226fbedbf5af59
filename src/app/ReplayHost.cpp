/*
 * Drives a SessionPlayer to its end and turns the result into an exit code. Without a window it
 * steps in a tight loop; with one, Loop decides from the clock how many steps each drawn frame
 * gets. Both ways go through Step, so a frame is played alike, and both finish in Report.
 */
#include "app/ReplayHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/Application.h"
#include "app/ReplayControls.h"
#include "app/ReplaySession.h"
#include "app/SessionPlayer.h"
#include "app/WindowHost.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/SdlBackend.h"

int ReplayHost::Run() {
    // Needs a loaded replay: the player is dereferenced at once, and ReplaySession::Begin makes
    // one only when it holds a log.
    SessionPlayer& player = *app_.replay().player();
    if (!app_.options().headless) return RunWindow(player);
    while (!player.finished()) Step(player);
    return Report(player);
}

void ReplayHost::Step(SessionPlayer& player) {
    app_.BeforeFrame();
    player.Step();
    app_.device().Poll();
}

int ReplayHost::Report(const SessionPlayer& player) const {
    const std::string verdict = player.Verdict(app_.replay().replayPath());
    const bool diverged = !player.divergence().empty();
    std::fprintf(diverged ? stderr : stdout, "%s\n", verdict.c_str());
    // Divergence outranks damage: a damaged replay that also diverged exits with 1, not 3.
    if (diverged) return DIVERGED_EXIT;
    return app_.replay().damaged() ? DAMAGED_EXIT : 0;
}

int ReplayHost::RunWindow(SessionPlayer& player) {
    int exitCode = 0;
    SdlBackend* sdl = WindowHost::OpenWindow(app_.engine(), {}, exitCode);
    if (sdl == nullptr) return exitCode;
    Loop(*sdl, player);
    return Report(player);
}

// The recorded frame times set the pace: each drawn frame plays the frames that fit in the real time
// that passed, times the speed. The window stays open on the verdict until it is closed.
void ReplayHost::Loop(SdlBackend& backend, SessionPlayer& player) {
    Engine& engine = app_.engine();
    ReplayControls controls(engine.renderer(), backend, engine.renderer().canvasFit(), player);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    float owed = 0.0f;
    bool reported = false;
    while (true) {
        SdlBackend::PollResult poll = backend.PollEvents([&](const SDL_Event& e) { controls.Handle(e); });
        if (poll.closeRequested) return;
        const uint64_t now = SDL_GetPerformanceCounter();
        const float elapsed = static_cast<float>(now - last) / static_cast<float>(frequency);
        last = now;
        // Pausing drops the time owed, so resuming does not rush through a backlog.
        owed = controls.paused() || player.finished()
                   ? 0.0f
                   : owed + std::min(elapsed, WindowHost::MAX_FRAME_TIME) * controls.speed();
        // With 0.02 s counted at speed 2, 0.04 s is owed: a 0.03 s frame plays and 0.01 s carries
        // over. Frames with a zero delta cost nothing, so only the frame limit ends a long run of
        // them for this draw.
        for (int i = 0; i < MAX_FRAMES_PER_DRAW && !player.finished() && owed >= player.NextDelta(); ++i) {
            owed -= player.NextDelta();
            Step(player);
        }
        if (player.finished() && !reported) {
            reported = true;
            controls.SetVerdict(player.Verdict(app_.replay().replayPath()));
        }
        engine.Render();
        SDL_Delay(5);
    }
}
