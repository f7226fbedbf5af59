#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/AudioDevice.h"

class WavWriter;

// Headless sound for the record: every frame it really mixes that frame's real delta of audio,
// streamed music included, on the calling thread, and appends it to a WAV file. Music is synthesised
// only when the soundfont could be loaded; effects are captured either way.
class CaptureAudioDevice : public AudioDevice {
public:
    static constexpr int CHANNELS = 2;

    // Null with `error` set when the file cannot be written. Without a usable soundfont the device
    // still captures, and `notice` says that music is silent.
    static std::unique_ptr<CaptureAudioDevice> Open(const std::string& wavPath, const std::string& soundfont,
                                                    std::string& error, std::string& notice);
    ~CaptureAudioDevice() override;

    const char* name() const override { return "capture"; }
    void Advance(float realDelta) override;

private:
    static constexpr int CHUNK_FRAMES = 1024;

    explicit CaptureAudioDevice(std::unique_ptr<WavWriter> writer);

    std::unique_ptr<WavWriter> writer_;
    // Frames owed to the file: whole frames are mixed, the fraction waits for the next delta.
    double pendingFrames_ = 0.0;
    std::array<float, CHUNK_FRAMES * CHANNELS> chunk_{};
};
