#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioDevice.h"

// The window's sound: SDL's default output at 44100 Hz float, fed by the mixer from SDL's audio
// callback thread under the device mutex.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int CHANNELS = 2;
    static constexpr int BUFFER_FRAMES = 1024;

    // Returns null with `error` set when SDL has no usable output.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    // SDL's device, or the null device with `notice` telling the person why there is no sound.
    static std::unique_ptr<AudioDevice> OpenOrNull(std::string& notice);

    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    void Advance(float realDelta) override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
};
