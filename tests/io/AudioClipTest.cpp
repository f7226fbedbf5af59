/*
 * Builds short clips from descriptions and judges them by measuring their samples. A helper makes
 * a plain tone, a test changes the members it is about, and the result is cut into time windows
 * whose loudness or pitch is compared with a value worked out by hand. The tolerances leave room
 * for the error of measuring over a short window. The last test holds a clip rendered on first use
 * against one synthesised at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/AudioClip.h"
#include "platform/ClipDesc.h"

namespace {

// Start and end pitch are equal, so the tone does not slide until a test sets another end. The
// envelope keeps the defaults of ClipDesc.
ClipDesc Tone(Waveform wave, float frequency, float duration) {
    ClipDesc desc;
    desc.name = "tone";
    desc.wave = wave;
    desc.frequencyStart = frequency;
    desc.frequencyEnd = frequency;
    desc.duration = duration;
    desc.volume = 1.0f;
    return desc;
}

// The span points into the clip's own samples, so the clip must outlive it. The end must not lie
// past the clip, because subspan does not check its range. At 44100 samples a second, 0.1 to 0.2 s
// is about 4410 samples.
std::span<const float> Window(const AudioClip& clip, float from, float to) {
    const auto first = static_cast<size_t>(from * AudioClip::SAMPLE_RATE);
    const auto last = static_cast<size_t>(to * AudioClip::SAMPLE_RATE);
    return std::span<const float>(clip.samples()).subspan(first, last - first);
}

// Upward zero crossings per second: the frequency of a clean tone.
float MeasuredFrequency(std::span<const float> samples) {
    // About 44 crossings in 4410 samples give 44 * 44100 / 4410 = 440 Hz. One crossing more or
    // less moves a 0.1 s window by 10 Hz and a 0.05 s window by 20 Hz, which is why the tests
    // allow a margin.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return crossings * static_cast<float>(AudioClip::SAMPLE_RATE) / static_cast<float>(samples.size());
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(AudioClipTest, LengthFollowsTheDuration) {
    auto clip = AudioClip::Synthesize(Tone(Waveform::Sine, 440, 0.5f));
    EXPECT_EQ(clip->sampleCount(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->name(), "tone");
}

TEST(AudioClipTest, EveryWaveStartsAndEndsSilentAndStaysInRange) {
    for (Waveform wave :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        ClipDesc desc = Tone(wave, 300, 0.3f);
        desc.release = 0.0f;  // even without a release the last sample is silent
        auto clip = AudioClip::Synthesize(desc);
        const auto& s = clip->samples();
        EXPECT_EQ(s.front(), 0.0f) << static_cast<int>(wave);
        EXPECT_EQ(s.back(), 0.0f) << static_cast<int>(wave);
        EXPECT_LE(Peak(s), 1.0f);
        // Without this lower bound a wholly silent clip would pass the checks above.
        EXPECT_GT(Peak(s), 0.5f) << "the attack reaches full level: " << static_cast<int>(wave);
    }
}

TEST(AudioClipTest, EnvelopeShapesTheLevel) {
    ClipDesc desc = Tone(Waveform::Square, 200, 1.0f);
    // In this one-second clip the attack runs to 0.1 s, the decay to 0.2 s, the sustain to 0.8 s
    // and the release to the end. A square wave sits at its full level in both halves of its
    // period, so the peak of a window reads the envelope directly: 0.5 * 0.8 = 0.4 while
    // sustained.
    desc.attack = 0.1f;
    desc.decay = 0.1f;
    desc.sustain = 0.5f;
    desc.release = 0.2f;
    desc.volume = 0.8f;
    auto clip = AudioClip::Synthesize(desc);
    EXPECT_LT(Peak(Window(*clip, 0.0f, 0.01f)), 0.2f * 0.8f) << "attack rises from silence";
    EXPECT_NEAR(Peak(Window(*clip, 0.09f, 0.11f)), 0.8f, 0.02f) << "attack peaks at full volume";
    EXPECT_NEAR(Peak(Window(*clip, 0.3f, 0.7f)), 0.4f, 0.01f) << "sustain level × volume";
    EXPECT_LT(Peak(Window(*clip, 0.97f, 1.0f)), 0.1f) << "release fades out";
}

TEST(AudioClipTest, PitchSlidesFromStartToEnd) {
    ClipDesc desc = Tone(Waveform::Sine, 200, 1.0f);
    desc.frequencyEnd = 800;
    auto clip = AudioClip::Synthesize(desc);
    // An even slide gains 600 Hz in the second. The middle of this window, 0.15 s, is at 200 + 600
    // * 0.15 = 290 Hz, and 0.85 s is at 710 Hz.
    EXPECT_NEAR(MeasuredFrequency(Window(*clip, 0.1f, 0.2f)), 290.0f, 30.0f);
    EXPECT_NEAR(MeasuredFrequency(Window(*clip, 0.8f, 0.9f)), 710.0f, 30.0f);
}

TEST(AudioClipTest, VibratoSwingsAroundTheFrequency) {
    ClipDesc desc = Tone(Waveform::Sine, 1000, 1.0f);
    desc.vibratoRate = 2.0f;
    desc.vibratoDepth = 0.1f;
    auto clip = AudioClip::Synthesize(desc);
    // With a 2 Hz vibrato the first quarter period is sharp and the third quarter flat.
    EXPECT_GT(MeasuredFrequency(Window(*clip, 0.1f, 0.15f)), 1050.0f);
    // One swing lasts 0.5 s, so the windows are centred on 0.125 s and 0.375 s, where the pitch is
    // furthest out at about 1100 and 900 Hz. The limits lie halfway back to 1000.
    EXPECT_LT(MeasuredFrequency(Window(*clip, 0.35f, 0.4f)), 950.0f);
}

TEST(AudioClipTest, NoiseIsTheSameOnEveryLoad) {
    ClipDesc desc = Tone(Waveform::Noise, 8000, 0.2f);
    auto a = AudioClip::Synthesize(desc);
    auto b = AudioClip::Synthesize(desc);
    // The samples are compared exactly, so the noise must not depend on a seed that changes
    // between calls.
    EXPECT_EQ(a->samples(), b->samples());
    double sum = 0.0;
    for (float s : Window(*a, 0.05f, 0.15f)) sum += s;
    EXPECT_NEAR(sum / (0.1 * AudioClip::SAMPLE_RATE), 0.0, 0.2) << "noise is centred on zero";
}

TEST(AudioClipTest, NotesPlayAtTheirTimesWithSilenceBetween) {
    // The 1 Hz given here is not heard, because the notes bring their own frequencies. They end at
    // 0.2 s and 0.6 s, leaving a gap from 0.2 to 0.4 s that must be exactly zero.
    ClipDesc desc = Tone(Waveform::Sine, 1, 0.6f);
    desc.notes = {{0.0f, 0.2f, 440.0f, 440.0f, 1.0f}, {0.4f, 0.2f, 880.0f, 880.0f, 0.5f}};
    auto clip = AudioClip::Synthesize(desc);
    EXPECT_EQ(clip->sampleCount(), static_cast<int>(0.6f * AudioClip::SAMPLE_RATE));
    EXPECT_NEAR(MeasuredFrequency(Window(*clip, 0.05f, 0.15f)), 440.0f, 20.0f);
    EXPECT_EQ(Peak(Window(*clip, 0.21f, 0.39f)), 0.0f);
    EXPECT_NEAR(MeasuredFrequency(Window(*clip, 0.45f, 0.55f)), 880.0f, 20.0f);
    // Past attack and decay both notes sit at the sustain level, scaled by their own volume.
    EXPECT_NEAR(Peak(Window(*clip, 0.07f, 0.15f)), 0.7f, 0.01f);
    EXPECT_NEAR(Peak(Window(*clip, 0.47f, 0.55f)), 0.35f, 0.01f);
}

// A described clip is known by its length before any sample exists and renders the very samples that
// synthesis at load made, for a single tone as for a list of notes.
TEST(AudioClipTest, ADescribedClipHasItsLengthAtOnceAndTheSameSamplesOnFirstUse) {
    ClipDesc jingle = Tone(Waveform::Square, 1, 0.5f);
    jingle.notes = {{0.0f, 0.2f, 523.25f, 523.25f, 1.0f}, {0.25f, 0.25f, 659.0f, 330.0f, 0.5f}};
    ClipDesc noise = Tone(Waveform::Noise, 3000, 0.25f);
    noise.vibratoRate = 6.0f;
    noise.vibratoDepth = 0.02f;
    for (const ClipDesc& desc : {Tone(Waveform::Sine, 440, 0.5f), jingle, noise}) {
        auto described = AudioClip::Describe(desc);
        auto synthesised = AudioClip::Synthesize(desc);
        // The length is asked for before samples() is called on the described clip, so it has to
        // come from the description alone.
        EXPECT_EQ(described->sampleCount(), synthesised->sampleCount());
        EXPECT_FLOAT_EQ(described->length(), synthesised->length());
        EXPECT_EQ(described->name(), "tone");
        EXPECT_EQ(described->samples(), synthesised->samples());
        EXPECT_EQ(described->samples().data(), described->samples().data()) << "rendered once";
    }
}

}  // namespace
