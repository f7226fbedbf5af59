#pragma once

#include <array>
#include <cstdint>
#include <memory>

class AudioClip;

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// A fixed set of voices summed into one output. Not synchronised: the audio device guards it. Only
// Start and ReleaseFinished touch the clip references, so a mixing thread that runs Mix or Skip never
// frees a clip.
class Mixer {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId NO_VOICE = 0;
    static constexpr int MAX_VOICES = 64;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;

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

    // Writes `frames` frames of `channels` interleaved samples (the mono mix on every channel).
    void Mix(float* out, int frames, int channels);
    // Moves every playing voice on by `seconds` without producing sound.
    void Skip(double seconds);
    void ReleaseFinished();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        // Borrowed from clip, so the mixing loop reads samples without touching the reference count.
        const float* samples = nullptr;
        int sampleCount = 0;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool active = false;
        uint32_t generation = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves the voice on by `frames` clip frames; wraps or ends it at the clip's end.
    static void AdvanceVoice(Voice& voice, double frames);

    std::array<Voice, MAX_VOICES> voices_;
};
