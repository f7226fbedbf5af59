#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/AudioClip.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always writes
    // this exact format.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->device_ == 0) {
        error = std::string("cannot open the SDL audio output: ") + SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrNull(std::string& notice) {
    std::string error;
    if (auto device = Open(error)) return device;
    notice = "audio: " + error + "; playing without sound";
    return CreateNull();
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer is idle before the members go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    // Balances the subsystem start in Open, which always comes before construction.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Advance(float /*realDelta*/) {
    std::lock_guard lock(mutex_);
    mixer_.ReleaseFinished();
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = length / static_cast<int>(sizeof(float) * CHANNELS);
    std::lock_guard lock(device->mutex_);
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, CHANNELS);
}
