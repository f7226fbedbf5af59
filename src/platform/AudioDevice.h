#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Mixer.h"
#include "platform/MusicSynth.h"

class AudioClip;

// Where AudioSources play. Every voice operation goes through one mutex, so a device that mixes on
// its own thread (SDL's callback) and the main thread never see a half-changed voice; the game
// itself stays single-threaded. The null device keeps clip timing without making sound. A device that
// makes sound owns the music synthesiser, which it only touches while mixing, under the same mutex.
class AudioDevice {
public:
    using VoiceId = Mixer::VoiceId;

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    static std::unique_ptr<AudioDevice> CreateNull();

    // Unique across the process, so a source can tell that the engine's device was replaced.
    uint64_t serial() const { return serial_; }
    virtual const char* name() const = 0;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetTime(VoiceId id, float seconds);
    bool IsActive(VoiceId id) const;
    // Active and not paused, read in one step so a voice ending meanwhile cannot be misread.
    bool IsPlaying(VoiceId id) const;
    float Time(VoiceId id) const;
    int activeVoices() const;
    // Whether this device has started FluidSynth for streamed music.
    bool musicStarted() const;

    // Called at the end of each frame with the real (unscaled) delta.
    virtual void Advance(float realDelta) = 0;

protected:
    // A device that never mixes (the null one) keeps time only and never renders a clip's samples.
    explicit AudioDevice(bool mixes = true);
    void AttachSynth(std::unique_ptr<MusicSynth> synth);

    mutable std::mutex mutex_;
    Mixer mixer_;
    std::unique_ptr<MusicSynth> synth_;

private:
    uint64_t serial_ = 0;
};
