#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MusicScore.h"

struct ClipDesc;

// Mono PCM at 44100 Hz, float samples in [-1, 1], or a music score that a sounding device synthesises
// while it plays (a streamed clip: no samples, but a length and a timing like any other clip). A
// described clip knows its length at once and renders its samples the first time they are asked for,
// which only a device that mixes does; the null device never pays for them. The samples never change
// once made, so the mixer thread can read them while the main thread holds the clip.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, std::shared_ptr<const MusicScore> score);
    explicit AudioClip(const ClipDesc& desc);
    ~AudioClip();

    // Renders a validated description (ClipDesc::Validate) at once; out-of-range values are clamped,
    // not trusted.
    static std::shared_ptr<const AudioClip> Synthesize(const ClipDesc& desc);
    // The same clip, rendered on first use of its samples.
    static std::shared_ptr<const AudioClip> Describe(const ClipDesc& desc);

    const std::string& name() const { return name_; }
    // Empty for a streamed clip. Rendered on the first call for a described clip.
    const std::vector<float>& samples() const;
    // Null for a clip of samples.
    const MusicScore* score() const { return score_.get(); }
    // The length in frames of 1/44100 s (one sample each, for a clip of samples).
    int sampleCount() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / SAMPLE_RATE; }

private:
    std::string name_;
    // Null unless the clip is described.
    std::unique_ptr<const ClipDesc> description_;
    mutable std::once_flag rendered_;
    mutable std::vector<float> samples_;
    std::shared_ptr<const MusicScore> score_;
    int frames_ = 0;
};
