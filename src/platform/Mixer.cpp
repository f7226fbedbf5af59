#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AudioClip.h"

namespace {
// Ids pack a slot in the low byte and the slot's generation above it, so a stale id never reaches
// the voice that reused its slot.
constexpr uint32_t SLOT_BITS = 8;
constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
constexpr uint32_t GENERATION_MASK = 0xffffffffu >> SLOT_BITS;
static_assert(Mixer::MAX_VOICES <= (1 << SLOT_BITS));

float ClampPitch(float pitch) {
    return std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
}
float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->sampleCount() == 0) return NO_VOICE;
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& voice = voices_[slot];
        if (voice.active) continue;
        // Generation 0 is skipped when the counter wraps, so no id ever equals NO_VOICE.
        const uint32_t generation = std::max((voice.generation + 1) & GENERATION_MASK, 1u);
        voice = Voice{};
        voice.generation = generation;
        voice.samples = clip->samples().data();
        voice.sampleCount = clip->sampleCount();
        voice.clip = std::move(clip);
        voice.volume = ClampVolume(params.volume);
        voice.pitch = ClampPitch(params.pitch);
        voice.loop = params.loop;
        voice.active = true;
        return (generation << SLOT_BITS) | static_cast<uint32_t>(slot);
    }
    return NO_VOICE;
}

void Mixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) voice->active = false;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* voice = Find(id)) voice->paused = paused;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) voice->volume = ClampVolume(volume);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) voice->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) voice->loop = loop;
}

void Mixer::SetTime(VoiceId id, float seconds) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    const double frame = static_cast<double>(std::max(seconds, 0.0f)) * AudioClip::SAMPLE_RATE;
    voice->position = std::min(frame, static_cast<double>(voice->sampleCount));
    AdvanceVoice(*voice, 0.0);
}

bool Mixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice != nullptr && !voice->paused;
}

float Mixer::Time(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice != nullptr ? static_cast<float>(voice->position / AudioClip::SAMPLE_RATE) : 0.0f;
}

int Mixer::activeCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Mix(float* out, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (Voice& voice : voices_) {
            if (!voice.active || voice.paused) continue;
            // Linear interpolation between neighbouring samples serves pitches other than 1.
            const int index = static_cast<int>(voice.position);
            const float fraction = static_cast<float>(voice.position - index);
            const float current = voice.samples[index];
            const float next = index + 1 < voice.sampleCount ? voice.samples[index + 1]
                                                             : (voice.loop ? voice.samples[0] : 0.0f);
            sum += (current + (next - current) * fraction) * voice.volume;
            AdvanceVoice(voice, voice.pitch);
        }
        const float sample = std::clamp(sum, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
    }
}

void Mixer::Skip(double seconds) {
    if (seconds <= 0.0) return;
    for (Voice& voice : voices_) {
        if (voice.active && !voice.paused)
            AdvanceVoice(voice, seconds * AudioClip::SAMPLE_RATE * voice.pitch);
    }
}

void Mixer::ReleaseFinished() {
    for (Voice& voice : voices_) {
        if (!voice.active && voice.clip) {
            voice.clip.reset();
            voice.samples = nullptr;
            voice.sampleCount = 0;
        }
    }
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    const uint32_t slot = id & SLOT_MASK;
    if (id == NO_VOICE || slot >= voices_.size()) return nullptr;
    const Voice& voice = voices_[slot];
    return voice.active && voice.generation == (id >> SLOT_BITS) ? &voice : nullptr;
}

void Mixer::AdvanceVoice(Voice& voice, double frames) {
    voice.position += frames;
    const double length = voice.sampleCount;
    if (voice.position < length) return;
    if (voice.loop) {
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.active = false;
        voice.position = 0.0;
    }
}
