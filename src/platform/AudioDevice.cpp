/*
 * Passes each voice call on to the mixer while holding mutex_, so a device that mixes under the
 * same mutex sees a change whole or not at all. The mixer holds the voices; this class adds the
 * lock, the process-wide serial and ownership of the synthesiser.
 */
#include "platform/AudioDevice.h"

#include <atomic>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/NullAudioDevice.h"

namespace {
// Incremented before use, so the first device gets serial 1 and 0 stays free for a source that has
// not played yet.
std::atomic<uint64_t> lastSerial{0};
}  // namespace

AudioDevice::AudioDevice(bool mixes) : mixer_(mixes), serial_(++lastSerial) {}

std::unique_ptr<AudioDevice> AudioDevice::CreateNull() {
    return std::make_unique<NullAudioDevice>();
}

AudioDevice::VoiceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // A described clip renders its samples here, before the lock, so the mixing thread never waits for it.
    if (clip && mixer_.mixes()) clip->samples();
    std::lock_guard lock(mutex_);
    return mixer_.Start(std::move(clip), params);
}

void AudioDevice::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(id);
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    mixer_.SetPaused(id, paused);
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(id, volume);
}

void AudioDevice::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    mixer_.SetPitch(id, pitch);
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    mixer_.SetLoop(id, loop);
}

void AudioDevice::SetTime(VoiceId id, float seconds) {
    std::lock_guard lock(mutex_);
    mixer_.SetTime(id, seconds);
}

bool AudioDevice::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsActive(id);
}

bool AudioDevice::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(id);
}

float AudioDevice::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return mixer_.Time(id);
}

int AudioDevice::activeVoices() const {
    std::lock_guard lock(mutex_);
    return mixer_.activeCount();
}

bool AudioDevice::musicStarted() const {
    std::lock_guard lock(mutex_);
    // Null until AttachSynth is given a synthesiser, so a device whose synthesiser failed to start
    // answers false.
    return synth_ != nullptr;
}

void AudioDevice::AttachSynth(std::unique_ptr<MusicSynth> synth) {
    std::lock_guard lock(mutex_);
    synth_ = std::move(synth);
    // The mixer gets a plain pointer while synth_ keeps ownership. Both change under one lock, so
    // no mix under that lock can run between them with a pointer to a replaced synthesiser.
    mixer_.SetSynth(synth_.get());
}
