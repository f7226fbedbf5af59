#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/MusicSynth.h"

class AudioClip;
class MusicScore;

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// A fixed set of voices summed into one stereo output. Not synchronised: the audio device guards it.
// Only Start and ReleaseFinished touch the clip references, so a mixing thread that runs Mix or Skip
// never frees a clip.
//
// A streamed clip (a music score) is synthesised while it is mixed, by the synthesiser the device
// attached; without one it plays silently with exact timing. Each playing score holds one of the
// synthesiser's parts; a score started while all parts are taken takes the part of the quietest one,
// which goes on silently. Streamed clips always play at pitch 1.
class Mixer {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId NO_VOICE = 0;
    static constexpr int MAX_VOICES = 64;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;

    // A mixer that only keeps time (`mixes` false: Skip, never Mix) never asks a clip for its samples.
    explicit Mixer(bool mixes = true) : mixes_(mixes) {}

    bool mixes() const { return mixes_; }
    // Returns NO_VOICE when the clip is empty or every voice is busy.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetTime(VoiceId id, float seconds);

    // A voice is active from Start until it is stopped or reaches its clip's end without looping.
    bool IsActive(VoiceId id) const { return Find(id) != nullptr; }
    bool IsPlaying(VoiceId id) const;
    // Position in clip seconds; 0 for a voice that is no longer active.
    float Time(VoiceId id) const;
    int activeCount() const;

    // The synthesiser streamed clips sound through (not owned); null makes them silent.
    void SetSynth(MusicSynth* synth);

    // Writes `frames` frames of `channels` interleaved samples: left and right on the first two
    // channels, their average on a single channel or on any further ones.
    void Mix(float* out, int frames, int channels);
    // Moves every playing voice on by `seconds` without producing sound.
    void Skip(double seconds);
    void ReleaseFinished();

private:
    static constexpr int BLOCK_FRAMES = MusicSynth::BLOCK_FRAMES;
    static constexpr int NO_PART = -1;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        // Borrowed from clip, so the mixing loop reads it without touching the reference count.
        const float* samples = nullptr;
        const MusicScore* score = nullptr;
        int sampleCount = 0;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool active = false;
        uint32_t generation = 0;
        int part = NO_PART;
    };

    // A synthesiser part and the voice it plays for. The part is cut and its score looked up again
    // (`resync`) whenever the voice jumps, pauses or changes hands.
    struct Part {
        VoiceId owner = NO_VOICE;
        size_t nextEvent = 0;
        bool resync = true;
    };

    static VoiceId IdOf(uint32_t generation, size_t slot);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int TakePart(VoiceId id);
    void Resync(const Voice& voice);
    // Moves the voice on by `frames` clip frames; wraps or ends it at the clip's end.
    static void AdvanceVoice(Voice& voice, double frames);
    void MixBlock(int frames);
    void MixSamples(Voice& voice, int frames);
    // The clip's last sample, which interpolates towards the start or silence, then the wrap or end.
    void MixLastSample(Voice& voice, int at);
    void PlayParts(int frames);
    void SendEvents(int part, const Voice& voice, int frames);
    void MixStream(Voice& voice, int frames);
    void WriteBlock(float* out, int frames, int channels) const;

    std::array<Voice, MAX_VOICES> voices_;
    std::array<Part, MusicSynth::PARTS> parts_;
    MusicSynth* synth_ = nullptr;
    // One block of the mix: clips of samples are mono, streamed ones stereo.
    std::array<float, BLOCK_FRAMES> mono_{};
    std::array<float, BLOCK_FRAMES> left_{};
    std::array<float, BLOCK_FRAMES> right_{};
    bool mixes_ = true;
};
