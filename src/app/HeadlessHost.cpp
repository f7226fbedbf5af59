/*
 * Runs frames without a window and returns 0 or an error code. Run attaches the audio output
 * first, then hands over to the console loop, the autoplay loop or a plain run of a fixed number
 * of frames, in that order of preference. The autoplay and plain loops share one step:
 * BeforeFrame, one engine frame of FRAME_TIME, then a device poll. Console mode and screenshots
 * need the offscreen backend, so failing to create it returns 1 before any frame runs.
 */
#include "app/HeadlessHost.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/Application.h"
#include "app/AudioOutput.h"
#include "app/CommandLine.h"
#include "app/AutoplayBot.h"
#include "app/Console.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/SdlBackend.h"

bool HeadlessHost::AttachOffscreen() {
    std::string error;
    Vector2 size = CanvasFit::CanvasSize();
    auto backend = SdlBackend::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y), error);
    if (!backend) {
        std::fprintf(stderr, "morvane: --screenshot: %s\n", error.c_str());
        return false;
    }
    app_.engine().renderer().SetBackend(std::move(backend));
    return true;
}

// Commands drive the frames; screenshots need drawn pixels, so the offscreen renderer is attached.
int HeadlessHost::RunConsole() {
    if (!AttachOffscreen()) return 1;
    const std::string& path = app_.options().consolePath;
    std::ifstream file;
    if (path != "-") file.open(path);
    std::istream& in = path == "-" ? std::cin : file;
    Console console(app_.engine(), app_.values(), [this] { app_.BeforeFrame(); });
    std::string line;
    // Quit is tested before reading, so a quit command ends the loop without waiting for another
    // line on standard input.
    while (!console.quitRequested() && std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // std::endl flushes each answer, so a program driving this through a pipe sees it before
        // it sends the next command.
        std::cout << console.Execute(line) << std::endl;
    }
    return 0;
}

int HeadlessHost::RunAutoplay() {
    Engine& engine = app_.engine();
    // The bot must already exist, since the pointer is dereferenced at once.
    AutoplayBot& bot = *app_.bot();
    for (long long i = 0; i < MAX_AUTOPLAY_FRAMES && !bot.finished() && !bot.stuck(); ++i) {
        app_.BeforeFrame();
        engine.Frame(FRAME_TIME);
        app_.device().Poll();
    }
    if (bot.stuck()) return 1;
    // Here the frame limit ran out first, so the message tells how many runs did end.
    if (!bot.finished()) {
        std::fprintf(stderr, "morvane: %d of %d runs ended within %lld frames\n", bot.runsEnded(),
                     app_.options().runs, MAX_AUTOPLAY_FRAMES);
        return 1;
    }
    return 0;
}

int HeadlessHost::Run() {
    const LaunchOptions& options = app_.options();
    if (!AudioOutput::AttachHeadless(app_.engine(), options.audioOutPath)) return CommandLine::BAD_OPTION_EXIT;
    if (!options.consolePath.empty()) return RunConsole();
    if (options.autoplay) return RunAutoplay();
    bool screenshot = !options.screenshotPath.empty();
    if (screenshot && !AttachOffscreen()) return 1;
    // Zero or a negative count falls back to 600 frames, which is 10 simulated seconds.
    int frames = options.frames > 0 ? options.frames : DEFAULT_FRAMES;
    if (!screenshot) std::printf("headless: running %d frames of a run without a display\n", frames);
    Engine& engine = app_.engine();
    for (int i = 0; i < frames && !app_.device().quitRequested(); ++i) {
        app_.BeforeFrame();
        engine.Frame(FRAME_TIME);
        app_.device().Poll();
    }
    if (screenshot) {
        std::string error;
        if (!engine.renderer().SaveScreenshot(options.screenshotPath, error)) {
            std::fprintf(stderr, "morvane: --screenshot: %s\n", error.c_str());
            return 1;
        }
        std::printf("screenshot written to %s\n", options.screenshotPath.c_str());
    }
    std::printf("headless: %lld frames, %.1f simulated seconds\n", static_cast<long long>(Time::frameCount()),
                Time::time());
    return 0;
}
