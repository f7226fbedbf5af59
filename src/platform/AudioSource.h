#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioDevice.h"
#include "platform/Component.h"

class AudioClip;

// Plays one clip at a time through the engine's audio device. Muting keeps the clip running
// silently, so unmuting resumes it where it has got to. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    // Starts the clip from its beginning, also when it was playing or paused.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip runs unpaused; false once a clip that does not loop has ended.
    bool isPlaying() const;
    // Position in the clip in seconds; 0 when stopped or ended.
    float time() const;
    void SetTime(float seconds);

    void OnDisable() override { Stop(); }

private:
    // The engine's device while it is the one that holds voice_; null once the voice is gone.
    AudioDevice* VoiceDevice() const;
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    float pitch_ = 1.0f;
    AudioDevice::VoiceId voice_ = Mixer::NO_VOICE;
    uint64_t deviceSerial_ = 0;
};
