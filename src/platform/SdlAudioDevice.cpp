/*
 * Plays mixed sound through SDL. SDL's audio thread calls Callback to mix each block, a loader
 * thread brings in the music synth, and Advance releases finished sounds and drains the optional
 * tap. mutex_ guards mixer_ and tapPending_ between Callback and Advance, while tapWriting_ is
 * used only off the audio thread. Advance has to be called regularly, or the pending buffer fills
 * up and the tap misses sound.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/WavWriter.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Settings settings, std::string& error,
                                                     std::string& notice) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (settings.tap) {
        device->tap_ = std::move(settings.tap);
        // KeepForTap takes this capacity as its limit and so never allocates on the audio thread.
        // Both buffers need it because they swap places.
        device->tapPending_.reserve(static_cast<size_t>(TAP_FRAMES) * CHANNELS);
        device->tapWriting_.reserve(static_cast<size_t>(TAP_FRAMES) * CHANNELS);
    }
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
    std::string musicError;
    if (MusicSynth::CheckSoundfont(settings.soundfont, musicError)) {
        device->StartMusic(settings.soundfont);
    } else {
        notice = "music: " + musicError + "; music is silent";
    }
    // SDL opens a device paused, so the callback first runs from here on, after the setup above.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    std::string notice;
    return Open(Settings{}, error, notice);
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrNull(std::string& notice) {
    std::string error;
    if (auto device = Open(Settings{}, error, notice)) return device;
    notice = "audio: " + error + "; playing without sound";
    return CreateNull();
}

SdlAudioDevice::~SdlAudioDevice() {
    // The loader uses this object through AttachSynth, so it must end before anything is torn
    // down.
    if (musicLoader_.joinable()) musicLoader_.join();
    // Closing waits for a running callback, so the mixer is idle before the members go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (tap_) {
        tapWriting_.swap(tapPending_);
        WriteTap();
    }
    // Balances the subsystem start in Open, which always comes before construction.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The file was checked already; what can still fail here is rare (a damaged soundfont, no memory),
// and is reported from the loading thread, once, near start-up.
void SdlAudioDevice::StartMusic(const std::string& soundfont) {
    // The path is copied into the lambda, because the caller's string may be gone before the
    // thread reads it.
    musicLoader_ = std::thread([this, soundfont] {
        std::string error;
        auto synth = MusicSynth::Start(soundfont, error);
        if (!synth) {
            std::fprintf(stderr, "morvane: music: %s; music is silent\n", error.c_str());
            return;
        }
        AttachSynth(std::move(synth));
    });
}

void SdlAudioDevice::Advance(float /*realDelta*/) {
    {
        std::lock_guard lock(mutex_);
        mixer_.ReleaseFinished();
        // Only the swap needs the lock; the tap is written after it is released, so the audio
        // thread does not wait for that.
        if (tap_) tapWriting_.swap(tapPending_);
    }
    if (tap_) WriteTap();
}

void SdlAudioDevice::WriteTap() {
    tap_->Append(tapWriting_.data(), static_cast<int>(tapWriting_.size() / CHANNELS));
    tapWriting_.clear();
}

void SdlAudioDevice::KeepForTap(const float* samples, int frames) {
    const size_t count = static_cast<size_t>(frames) * CHANNELS;
    // A block that does not fit whole is dropped: with room for 1000 samples and 900 held, 200
    // more are left out.
    if (tapPending_.size() + count > tapPending_.capacity()) return;
    tapPending_.insert(tapPending_.end(), samples, samples + count);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // The length is in bytes: with two channels and 4-byte floats, 4096 bytes are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * CHANNELS);
    auto* out = reinterpret_cast<float*>(stream);
    std::lock_guard lock(device->mutex_);
    device->mixer_.Mix(out, frames, CHANNELS);
    if (device->tap_) device->KeepForTap(out, frames);
}
