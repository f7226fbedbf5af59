/*
 * Keeps a sound's settings and passes them on to a device voice while there is one. Play starts a
 * voice with the current settings and stores its id with the device's serial. Later calls go
 * through VoiceDevice, which checks both, so once the voice has ended or the device was replaced
 * they only update the stored setting, if there is one.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* device = VoiceDevice()) device->SetLoop(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = VoiceDevice()) device->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // With volume 0.6, muting sends 0 and unmuting sends 0.6 again, because volume_ itself is
    // untouched.
    if (AudioDevice* device = VoiceDevice()) device->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
    if (AudioDevice* device = VoiceDevice()) device->SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
    // Comes before the checks, so a Play that is then refused still ends the earlier voice.
    Stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        DebugCustom::LogWarning("AudioSource: cannot play on an inactive object: " + gameObject().name());
        return;
    }
    AudioDevice& device = engine().audio();
    voice_ = device.Play(clip_, VoiceParams{EffectiveVolume(), pitch_, loop_});
    deviceSerial_ = device.serial();
    if (voice_ == Mixer::NO_VOICE)
        DebugCustom::LogWarning("AudioSource: every voice is busy: " + clip_->name());
}

void AudioSource::Pause() {
    if (AudioDevice* device = VoiceDevice()) device->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioDevice* device = VoiceDevice()) device->SetPaused(voice_, false);
}

void AudioSource::Stop() {
    if (AudioDevice* device = VoiceDevice()) device->Stop(voice_);
    voice_ = Mixer::NO_VOICE;
}

bool AudioSource::isPlaying() const {
    // Does not go through VoiceDevice, which would take the device's lock once for IsActive and
    // again for IsPlaying; the voice could end in between.
    if (voice_ == Mixer::NO_VOICE) return false;
    const AudioDevice& device = engine().audio();
    return device.serial() == deviceSerial_ && device.IsPlaying(voice_);
}

float AudioSource::time() const {
    const AudioDevice* device = VoiceDevice();
    return device != nullptr ? device->Time(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Unlike volume or pitch, the position is not stored, so without a voice this does nothing and
    // the next Play starts at the beginning.
    if (AudioDevice* device = VoiceDevice()) device->SetTime(voice_, seconds);
}

AudioDevice* AudioSource::VoiceDevice() const {
    if (voice_ == Mixer::NO_VOICE) return nullptr;
    AudioDevice& device = engine().audio();
    // The serial is compared first, so an id from a replaced device is never looked up in its
    // successor.
    return device.serial() == deviceSerial_ && device.IsActive(voice_) ? &device : nullptr;
}
