/*
 * Mixes a fixed set of voices into interleaved float output, block by block. A voice plays either
 * a clip's samples, which go to a mono buffer, or a clip's score, which a synth renders in stereo
 * through one of a limited number of parts. For each block the parts get their events and render
 * first, then every running voice adds its sound and moves its position on, and finally the
 * buffers are combined and clamped. Callers hold ids rather than voices, and calls with the id of
 * an ended voice do nothing. Jumps, pauses and a change of synth only flag a part; the next block
 * brings it back in step.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/MusicScore.h"

namespace {
// Ids pack a slot in the low byte and the slot's generation above it, so a stale id never reaches
// the voice that reused its slot.
constexpr uint32_t SLOT_BITS = 8;
// Generation 3 in slot 5 gives (3 << 8) \| 5 = 773; the mask takes 5 back out and the shift gives
// 3.
constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
constexpr uint32_t GENERATION_MASK = 0xffffffffu >> SLOT_BITS;
static_assert(Mixer::MAX_VOICES <= (1 << SLOT_BITS));

float ClampPitch(float pitch) {
    return std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
}
float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}
float ClampSample(float sample) {
    return std::clamp(sample, -1.0f, 1.0f);
}
}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // An empty clip is refused, so a voice's length is never 0 in the fmod of AdvanceVoice or in
    // the last-sample index.
    if (!clip || clip->sampleCount() == 0) return NO_VOICE;
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& voice = voices_[slot];
        if (voice.active) continue;
        // Generation 0 is skipped when the counter wraps, so no id ever equals NO_VOICE.
        const uint32_t generation = std::max((voice.generation + 1) & GENERATION_MASK, 1u);
        voice = Voice{};
        voice.generation = generation;
        // When mixes_ is false the samples stay null, so sampled voices of such a mixer may be
        // moved on with Skip but not mixed.
        voice.samples = mixes_ ? clip->samples().data() : nullptr;
        voice.score = clip->score();
        voice.sampleCount = clip->sampleCount();
        voice.clip = std::move(clip);
        voice.volume = ClampVolume(params.volume);
        // A scored voice stays at pitch 1 because its position must advance one frame for each
        // frame the synth renders.
        voice.pitch = voice.score != nullptr ? 1.0f : ClampPitch(params.pitch);
        voice.loop = params.loop;
        voice.active = true;
        const VoiceId id = IdOf(generation, slot);
        // Only after the voice is active, and with its new id, since parts are matched to voices
        // by looking that id up.
        if (voice.score != nullptr) voice.part = TakePart(id);
        return id;
    }
    return NO_VOICE;
}

void Mixer::Stop(VoiceId id) {
    // The clip stays referenced until ReleaseFinished or until Start reuses the slot.
    if (Voice* voice = Find(id)) voice->active = false;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    Voice* voice = Find(id);
    // Repeating the current state must not resync, as that would cut notes that are sounding.
    if (voice == nullptr || voice->paused == paused) return;
    voice->paused = paused;
    Resync(*voice);
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) voice->volume = ClampVolume(volume);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    Voice* voice = Find(id);
    if (voice != nullptr && voice->score == nullptr) voice->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) voice->loop = loop;
}

void Mixer::SetTime(VoiceId id, float seconds) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    const double frame = static_cast<double>(std::max(seconds, 0.0f)) * AudioClip::SAMPLE_RATE;
    voice->position = std::min(frame, static_cast<double>(voice->sampleCount));
    // Advancing by nothing applies the end rule: a time at or past the end restarts a looping
    // voice at 0 and stops any other.
    AdvanceVoice(*voice, 0.0);
    Resync(*voice);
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

void Mixer::SetSynth(MusicSynth* synth) {
    synth_ = synth;
    // The new synth has no scores prepared, so each part must be set up again at its voice's
    // position.
    for (Part& part : parts_) part.resync = true;
}

// `out` must have room for frames * channels samples. The work is cut into blocks of at most
// BLOCK_FRAMES, and positions carry over from one to the next.
void Mixer::Mix(float* out, int frames, int channels) {
    for (int done = 0; done < frames; done += BLOCK_FRAMES) {
        const int block = std::min(BLOCK_FRAMES, frames - done);
        MixBlock(block);
        WriteBlock(out + static_cast<ptrdiff_t>(done) * channels, block, channels);
    }
}

// Moves the voices on as if the time had been played, without producing sound. Paused voices stay
// put, and the others may wrap or end.
void Mixer::Skip(double seconds) {
    if (seconds <= 0.0) return;
    for (Voice& voice : voices_) {
        if (!voice.active || voice.paused) continue;
        AdvanceVoice(voice, seconds * AudioClip::SAMPLE_RATE * voice.pitch);
        Resync(voice);
    }
}

// Drops the clips of voices that have ended; the mixing itself only marks them inactive. The
// generation is kept, so the slot's next id still differs from the old ones.
void Mixer::ReleaseFinished() {
    for (Voice& voice : voices_) {
        if (!voice.active && voice.clip) {
            voice.clip.reset();
            voice.samples = nullptr;
            voice.score = nullptr;
            voice.sampleCount = 0;
        }
    }
}

Mixer::VoiceId Mixer::IdOf(uint32_t generation, size_t slot) {
    return (generation << SLOT_BITS) | static_cast<uint32_t>(slot);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    const uint32_t slot = id & SLOT_MASK;
    if (id == NO_VOICE || slot >= voices_.size()) return nullptr;
    const Voice& voice = voices_[slot];
    // Both tests matter: an ended voice keeps its generation until the slot is reused, and a
    // reused slot is active under another one.
    return voice.active && voice.generation == (id >> SLOT_BITS) ? &voice : nullptr;
}

// Takes the first part whose owner has ended, otherwise the one with the quietest owner, paused
// owners included. The robbed voice keeps advancing in silence and does not get a part back.
int Mixer::TakePart(VoiceId id) {
    int taken = NO_PART;
    // Above the highest volume of 1, so even an owner at full volume can be chosen.
    float quietest = 2.0f;
    for (int p = 0; p < MusicSynth::PARTS; ++p) {
        Voice* owner = Find(parts_[p].owner);
        if (owner == nullptr) {
            taken = p;
            break;
        }
        if (owner->volume < quietest) {
            quietest = owner->volume;
            taken = p;
        }
    }
    if (Voice* robbed = Find(parts_[taken].owner)) robbed->part = NO_PART;
    // The resync flag makes PlayParts silence the previous owner's notes before the new score
    // starts.
    parts_[taken] = Part{id, 0, true};
    return taken;
}

void Mixer::Resync(const Voice& voice) {
    if (voice.part != NO_PART) parts_[voice.part].resync = true;
}

void Mixer::AdvanceVoice(Voice& voice, double frames) {
    voice.position += frames;
    const double length = voice.sampleCount;
    if (voice.position < length) return;
    if (voice.loop) {
        // Keeps the overshoot so that the loop stays in time: position 1003 of 1000 continues at
        // 3.
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.active = false;
        voice.position = 0.0;
    }
}

void Mixer::MixBlock(int frames) {
    std::fill_n(mono_.begin(), frames, 0.0f);
    std::fill_n(left_.begin(), frames, 0.0f);
    std::fill_n(right_.begin(), frames, 0.0f);
    // Must come before the loop below: it reads positions as they are at the start of the block,
    // and MixStream both needs the rendered sound and moves those positions on.
    PlayParts(frames);
    for (Voice& voice : voices_) {
        if (!voice.active || voice.paused) continue;
        if (voice.score != nullptr) {
            MixStream(voice, frames);
        } else {
            MixSamples(voice, frames);
        }
    }
}

void Mixer::MixSamples(Voice& voice, int frames) {
    int done = 0;
    while (done < frames && voice.active) {
        // Frames that still have a next sample to interpolate towards run without end checks.
        const double room = (voice.sampleCount - 1 - voice.position) / voice.pitch;
        const int run = room > 0.0 ? std::min(frames - done, static_cast<int>(std::ceil(room))) : 0;
        if (run == 0) {
            MixLastSample(voice, done++);
            continue;
        }
        float* out = mono_.data() + done;
        // At a whole position and pitch 1 the fraction is 0 in every frame, so samples can be
        // added without interpolating.
        if (voice.pitch == 1.0f && voice.position == std::floor(voice.position)) {
            const float* in = voice.samples + static_cast<int>(voice.position);
            for (int i = 0; i < run; ++i) out[i] += in[i] * voice.volume;
        } else {
            // Linear interpolation between neighbouring samples serves pitches other than 1.
            for (int i = 0; i < run; ++i) {
                const double position = voice.position + i * static_cast<double>(voice.pitch);
                const int index = static_cast<int>(position);
                const float fraction = static_cast<float>(position - index);
                const float current = voice.samples[index];
                out[i] += (current + (voice.samples[index + 1] - current) * fraction) * voice.volume;
            }
        }
        // A pitch above 1 may step past the last sample straight into the wrap or the end.
        AdvanceVoice(voice, run * static_cast<double>(voice.pitch));
        done += run;
    }
}

void Mixer::MixLastSample(Voice& voice, int at) {
    const int index = static_cast<int>(voice.position);
    const float fraction = static_cast<float>(voice.position - index);
    const float current = voice.samples[index];
    // Past the last sample, a loop leads towards the first one and a single play towards silence.
    const float next = voice.loop ? voice.samples[0] : 0.0f;
    mono_[at] += (current + (next - current) * fraction) * voice.volume;
    AdvanceVoice(voice, voice.pitch);
}

void Mixer::PlayParts(int frames) {
    if (synth_ == nullptr) return;
    bool sounding = false;
    for (int p = 0; p < MusicSynth::PARTS; ++p) {
        Part& part = parts_[p];
        const Voice* voice = Find(part.owner);
        // The owner has ended or plays elsewhere, so its notes are cut once and the part becomes
        // free.
        if (voice == nullptr || voice->part != p) {
            if (part.owner != NO_VOICE) synth_->Silence(p);
            part = Part{};
            continue;
        }
        // Comes before the resync, so a part flagged by pausing stays flagged until its voice
        // resumes.
        if (voice->paused) continue;
        if (part.resync) {
            synth_->Silence(p);
            synth_->Prepare(p, *voice->score);
            // Continues with the first event from the current position, rather than replaying the
            // score from its start.
            part.nextEvent = voice->score->FirstEventFrom(voice->position);
            part.resync = false;
        }
        SendEvents(p, *voice, frames);
        sounding = true;
    }
    if (sounding) synth_->Render(frames);
}

// Sends the events that fall within this block. At the end of the score the rest are sent whatever
// their frame, and a loop then begins again: at position 900 of 1000 with 256 frames, end is 1156,
// so events before frame 156 of the next round follow.
void Mixer::SendEvents(int part, const Voice& voice, int frames) {
    const auto& events = voice.score->events();
    size_t& next = parts_[part].nextEvent;
    const double end = voice.position + frames;
    while (next < events.size() && events[next].frame < end) synth_->Send(part, events[next++]);
    if (end < voice.sampleCount) return;
    while (next < events.size()) synth_->Send(part, events[next++]);
    if (!voice.loop) return;
    const double wrapped = end - voice.sampleCount;
    next = 0;
    while (next < events.size() && events[next].frame < wrapped) synth_->Send(part, events[next++]);
}

void Mixer::MixStream(Voice& voice, int frames) {
    if (synth_ != nullptr && voice.part != NO_PART) {
        const int remaining = voice.sampleCount - static_cast<int>(voice.position);
        // A voice that does not loop is cut at its end, even if the synth still sounds beyond it
        // in this block.
        const int audible = voice.loop ? frames : std::min(frames, remaining);
        const float* left = synth_->Left(voice.part);
        const float* right = synth_->Right(voice.part);
        for (int i = 0; i < audible; ++i) {
            left_[i] += left[i] * voice.volume;
            right_[i] += right[i] * voice.volume;
        }
    }
    // Runs without a synth or a part too, so a silent voice keeps time and still ends.
    AdvanceVoice(voice, frames);
}

void Mixer::WriteBlock(float* out, int frames, int channels) const {
    for (int i = 0; i < frames; ++i) {
        const float left = ClampSample(mono_[i] + left_[i]);
        const float right = ClampSample(mono_[i] + right_[i]);
        // Taken from the unclamped sums. It serves as the whole output in mono and fills every
        // channel after the first two otherwise.
        const float centre = ClampSample(mono_[i] + (left_[i] + right_[i]) * 0.5f);
        float* frame = out + static_cast<ptrdiff_t>(i) * channels;
        if (channels == 1) {
            frame[0] = centre;
            continue;
        }
        frame[0] = left;
        frame[1] = right;
        for (int c = 2; c < channels; ++c) frame[c] = centre;
    }
}
