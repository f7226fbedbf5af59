#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/MusicScore.h"

struct ClipDesc;

// Mono PCM at 44100 Hz, float samples in [-1, 1], or a music score that a sounding device synthesises
// while it plays (a streamed clip: no samples, but a length and a timing like any other clip).
// Immutable once made, so the mixer thread can read it while the main thread holds it.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)), frames_(static_cast<int>(samples_.size())) {}
    AudioClip(std::string name, std::shared_ptr<const MusicScore> score)
        : name_(std::move(name)), score_(std::move(score)), frames_(score_ ? score_->frames() : 0) {}

    // Renders a validated description (ClipDesc::Validate); out-of-range values are clamped, not trusted.
    static std::shared_ptr<const AudioClip> Synthesize(const ClipDesc& desc);

    const std::string& name() const { return name_; }
    // Empty for a streamed clip.
    const std::vector<float>& samples() const { return samples_; }
    // Null for a clip of samples.
    const MusicScore* score() const { return score_.get(); }
    // The length in frames of 1/44100 s (one sample each, for a clip of samples).
    int sampleCount() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / SAMPLE_RATE; }

private:
    std::string name_;
    std::vector<float> samples_;
    std::shared_ptr<const MusicScore> score_;
    int frames_ = 0;
};
