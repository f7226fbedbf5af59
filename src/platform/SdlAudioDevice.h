#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"

class WavWriter;

// The window's sound: SDL's default output at 44100 Hz float, fed by the mixer from SDL's audio
// callback thread under the device mutex. Music starts silent and sounds once a background thread
// has loaded the soundfont, so opening never waits for it. With a tap, everything SDL is given is
// also written to a WAV file, from the main thread.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int CHANNELS = 2;
    static constexpr int BUFFER_FRAMES = 1024;
    // Audio mixed while the main thread does not come round to write the tap: beyond it, the tap
    // loses the oldest part of a stall rather than make the audio thread wait.
    static constexpr int TAP_FRAMES = 4 * 44100;

    struct Settings {
        std::string soundfont = MusicSynth::DEFAULT_SOUNDFONT;
        // Receives a copy of the output when set.
        std::unique_ptr<WavWriter> tap;
    };

    // Returns null with `error` set when SDL has no usable output. A soundfont that is missing sets
    // `notice` and leaves music silent.
    static std::unique_ptr<SdlAudioDevice> Open(Settings settings, std::string& error, std::string& notice);
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    // SDL's device, or the null device with `notice` telling the person why there is no sound.
    static std::unique_ptr<AudioDevice> OpenOrNull(std::string& notice);

    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    void Advance(float realDelta) override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, uint8_t* stream, int length);
    void StartMusic(const std::string& soundfont);
    void KeepForTap(const float* samples, int frames);
    void WriteTap();

    uint32_t device_ = 0;
    std::thread musicLoader_;
    std::unique_ptr<WavWriter> tap_;
    // Filled by the callback under the mutex and swapped out by the main thread.
    std::vector<float> tapPending_;
    std::vector<float> tapWriting_;
};
