#pragma once

#include <memory>
#include <string>
#include <vector>

struct ClipDesc;

// Mono PCM at 44100 Hz, float samples in [-1, 1]. Immutable once made, so the mixer thread can read
// it while the main thread holds it.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    // Renders a validated description (ClipDesc::Validate); out-of-range values are clamped, not trusted.
    static std::shared_ptr<const AudioClip> Synthesize(const ClipDesc& desc);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return static_cast<float>(samples_.size()) / SAMPLE_RATE; }

private:
    std::string name_;
    std::vector<float> samples_;
};
