#pragma once

#include <string>

class Engine;

// Chooses the engine's audio device for a host. Without a path the window plays through SDL (or
// silently when SDL has no output) and headless stays on the null device, which never starts music
// synthesis. With a path everything mixed is also written to that WAV file. A false return means the
// file cannot be written (reported; exit with CommandLine::BAD_OPTION_EXIT).
class AudioOutput {
public:
    static bool AttachWindow(Engine& engine, const std::string& wavPath);
    static bool AttachHeadless(Engine& engine, const std::string& wavPath);

private:
    static bool AttachCapture(Engine& engine, const std::string& wavPath);
    static void Report(const std::string& notice);
};
