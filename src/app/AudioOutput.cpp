/*
 * Hands the engine either a live SDL device or a capture device that only records, and leaves the
 * engine's current device in place whenever it returns false.
 */
#include "app/AudioOutput.h"

#include <cstdio>
#include <utility>

#include "platform/CaptureAudioDevice.h"
#include "platform/Engine.h"
#include "platform/MusicSynth.h"
#include "platform/SdlAudioDevice.h"
#include "platform/WavWriter.h"

bool AudioOutput::AttachWindow(Engine& engine, const std::string& wavPath) {
    std::string notice;
    if (wavPath.empty()) {
        // Without a recording there is nothing that must succeed, so a missing output ends in a
        // notice and still returns true.
        engine.SetAudioDevice(SdlAudioDevice::OpenOrNull(notice));
        Report(notice);
        return true;
    }
    std::string error;
    SdlAudioDevice::Settings settings;
    // The WAV is opened before the device, so an unwritable path fails here instead of falling
    // through to the capture fallback below.
    settings.tap = WavWriter::Open(wavPath, SdlAudioDevice::CHANNELS, error);
    if (!settings.tap) {
        std::fprintf(stderr, "morvane: --audio-out: %s\n", error.c_str());
        return false;
    }
    if (auto device = SdlAudioDevice::Open(std::move(settings), error, notice)) {
        engine.SetAudioDevice(std::move(device));
        Report(notice);
        return true;
    }
    // Nothing to play on, but the run is still recorded, mixed frame by frame as headless.
    Report("audio: " + error + "; recording to " + wavPath + " without playing");
    return AttachCapture(engine, wavPath);
}

bool AudioOutput::AttachHeadless(Engine& engine, const std::string& wavPath) {
    // An empty path short-circuits to true and leaves the engine's device untouched.
    return wavPath.empty() || AttachCapture(engine, wavPath);
}

bool AudioOutput::AttachCapture(Engine& engine, const std::string& wavPath) {
    std::string error;
    std::string notice;
    auto device = CaptureAudioDevice::Open(wavPath, MusicSynth::DEFAULT_SOUNDFONT, error, notice);
    if (!device) {
        std::fprintf(stderr, "morvane: --audio-out: %s\n", error.c_str());
        return false;
    }
    engine.SetAudioDevice(std::move(device));
    Report(notice);
    return true;
}

// An empty notice means there is nothing to tell, so callers pass theirs on unchecked.
void AudioOutput::Report(const std::string& notice) {
    if (!notice.empty()) std::fprintf(stderr, "morvane: %s\n", notice.c_str());
}
