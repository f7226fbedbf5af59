/*
 * Turns clip descriptions into samples by adding enveloped notes into one buffer. Synthesize
 * renders at once, while Describe keeps a copy of the description and leaves rendering to the
 * first samples() call. Both take their length from FrameCount, so a described clip reports the
 * same length before and after it renders.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/ClipDesc.h"

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double SAMPLE_TIME = 1.0 / AudioClip::SAMPLE_RATE;

// Noise comes from a 15-bit linear-feedback shift register, as in old sound chips: a fixed waveform,
// the same on every load, and no draw on the game's random sequence.
class NoiseRegister {
public:
    float Value() const { return (bits_ & 1u) != 0 ? 1.0f : -1.0f; }
    void Step() {
        // The two lowest bits are combined and fed back in at bit 14, keeping the register 15 bits
        // wide.
        const uint16_t feedback = static_cast<uint16_t>((bits_ ^ (bits_ >> 1)) & 1u);
        bits_ = static_cast<uint16_t>((bits_ >> 1) | (feedback << 14));
    }

private:
    // Must not start at 0: the feedback would then stay 0 and the output would never change.
    uint16_t bits_ = 0x7fff;
};

struct Envelope {
    double attack = 0.0;
    double decay = 0.0;
    double sustain = 0.0;
    double release = 0.0;
};

// Squeezes attack, decay and release into a short note proportionally, and gives attack and release
// at least one sample so every note starts and ends at exactly 0 (no clicks).
Envelope FitEnvelope(const ClipDesc& desc, double noteLength) {
    Envelope e{std::max<double>(desc.attack, SAMPLE_TIME), std::max<double>(desc.decay, 0.0),
               std::clamp<double>(desc.sustain, 0.0, 1.0), std::max<double>(desc.release, SAMPLE_TIME)};
    const double total = e.attack + e.decay + e.release;
    if (total > noteLength) {
        // Attack 0.1, decay 0.1 and release 0.2 in a 0.2 second note total 0.4, so each is halved.
        // Sustain is a level, not a time, and stays as it is.
        const double scale = noteLength / total;
        e.attack *= scale;
        e.decay *= scale;
        e.release *= scale;
    }
    return e;
}

// `t` is the time since the note began and `remaining` the time until its last sample.
double EnvelopeLevel(const Envelope& e, double t, double remaining) {
    double level = e.sustain;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        // A zero decay never reaches this division, since the branch needs a time between the
        // attack's end and the decay's end.
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    }
    // Multiplies whatever level was reached, so the release also works over an attack or decay,
    // and the last sample, with 0 remaining, is silent.
    if (remaining < e.release) level *= remaining / e.release;
    return std::max(level, 0.0);
}

// Expects a phase from 0 up to but not including 1. Noise yields 0 here because RenderNote reads
// it from the register instead.
double WaveValue(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(TWO_PI * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

void RenderNote(const ClipDesc& desc, const ClipNote& note, std::vector<float>& out) {
    const int first = static_cast<int>(std::lround(note.start * AudioClip::SAMPLE_RATE));
    // Cuts the note off at the end of the buffer; one that starts beyond it gets a count of 0 or
    // less and is skipped.
    const int count = std::min(static_cast<int>(std::lround(note.duration * AudioClip::SAMPLE_RATE)),
                               static_cast<int>(out.size()) - first);
    if (count <= 0) return;
    const double length = count * SAMPLE_TIME;
    const double lastTime = (count - 1) * SAMPLE_TIME;
    const Envelope envelope = FitEnvelope(desc, length);
    const double vibratoDepth = std::clamp<double>(desc.vibratoDepth, 0.0, 1.0);
    const double nyquist = AudioClip::SAMPLE_RATE / 2.0;
    NoiseRegister noise;
    // Accumulated sample by sample rather than computed from the time, so slides and vibrato
    // change the pitch without a jump in the wave.
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i * SAMPLE_TIME;
        // A one-sample note has a lastTime of 0, so the division is skipped.
        const double progress = count > 1 ? t / lastTime : 0.0;
        double frequency = note.frequencyStart + (note.frequencyEnd - note.frequencyStart) * progress;
        // Depth is a fraction of the pitch: 0.1 swings 440 Hz between 396 and 484.
        frequency *= 1.0 + vibratoDepth * std::sin(TWO_PI * desc.vibratoRate * t);
        frequency = std::clamp(frequency, 0.0, nyquist);
        const double value = desc.wave == Waveform::Noise ? noise.Value() : WaveValue(desc.wave, phase);
        // Adds to the buffer, so overlapping notes mix.
        out[first + i] += static_cast<float>(value * EnvelopeLevel(envelope, t, lastTime - t) * note.volume);
        // Below the Nyquist limit the phase gains less than half a cycle per sample.
        phase += frequency * SAMPLE_TIME;
        if (phase >= 1.0) {
            phase -= 1.0;
            // The register moves once per cycle, so the note's frequency sets the noise's speed:
            // at 441 Hz each value lasts 100 samples.
            noise.Step();
        }
    }
}

int FrameCount(const ClipDesc& desc) {
    const float duration = std::clamp(desc.duration, 0.0f, ClipDesc::MAX_DURATION);
    return static_cast<int>(std::lround(duration * AudioClip::SAMPLE_RATE));
}

std::vector<float> Render(const ClipDesc& desc) {
    std::vector<float> samples(static_cast<size_t>(FrameCount(desc)), 0.0f);
    for (const ClipNote& note : desc.Tones()) RenderNote(desc, note, samples);
    const float volume = std::clamp(desc.volume, 0.0f, 1.0f);
    // Volume is applied to the finished mix before limiting: a sum of 1.6 at volume 0.5 gives 0.8,
    // where limiting first would give 0.5.
    for (float& s : samples) s = std::clamp(s * volume, -1.0f, 1.0f);
    return samples;
}

}  // namespace

// The frame count reads the member, not the moved-from parameter, which works because samples_ is
// declared before frames_.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), frames_(static_cast<int>(samples_.size())) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const MusicScore> score)
    : name_(std::move(name)), score_(std::move(score)), frames_(score_ ? score_->frames() : 0) {}

AudioClip::AudioClip(const ClipDesc& desc)
    : name_(desc.name), description_(std::make_unique<const ClipDesc>(desc)), frames_(FrameCount(desc)) {}

// Defined here, where ClipDesc is a complete type, as the unique_ptr needs in order to delete it.
AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::Synthesize(const ClipDesc& desc) {
    return std::make_shared<const AudioClip>(desc.name, Render(desc));
}

std::shared_ptr<const AudioClip> AudioClip::Describe(const ClipDesc& desc) {
    return std::make_shared<const AudioClip>(desc);
}

const std::vector<float>& AudioClip::samples() const {
    // The first caller renders while others arriving meanwhile wait, so all see the finished
    // samples. Clips without a description go straight to the return.
    if (description_) std::call_once(rendered_, [this] { samples_ = Render(*description_); });
    return samples_;
}
