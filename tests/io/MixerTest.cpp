/*
 * Tests how Mixer combines voices: levels, timing, looping, pitch and the reuse of voice slots.
 * Each test starts clips with known samples, then calls Mix to compare the output or Skip to move
 * time forward without a buffer. Start hands back an id through which later calls reach the voice,
 * or NO_VOICE when it refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Mixer.h"

namespace {

// All samples are equal, so the expected output does not depend on the play position. The
// parentheses select the vector constructor that takes a count and a value.
std::shared_ptr<const AudioClip> Constant(float value, float seconds) {
    return std::make_shared<const AudioClip>(
        "constant", std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), value));
}

TEST(MixerTest, SumsVoicesWithTheirVolumesOnEveryChannelAndClamps) {
    Mixer mixer;
    mixer.Start(Constant(0.5f, 1.0f), {.volume = 0.5f});
    const Mixer::VoiceId second = mixer.Start(Constant(0.2f, 1.0f), {});
    // The buffer starts at -9, so a sample that Mix skipped or merely added to would fail the
    // comparison. Four frames of two channels fill all eight.
    std::vector<float> out(8, -9.0f);
    mixer.Mix(out.data(), 4, 2);
    // 0.5 at volume 0.5 plus 0.2 at the default full volume gives 0.25 + 0.2 = 0.45.
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.45f);

    mixer.SetVolume(second, 1.0f);
    mixer.Start(Constant(0.9f, 1.0f), {});
    // The three voices now add up to 0.25 + 0.2 + 0.9 = 1.35, which is above the limit of 1.
    mixer.Mix(out.data(), 4, 2);
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f) << "the sum is clamped";
}

TEST(MixerTest, VoiceEndsAtItsClipEndUnlessLooping) {
    Mixer mixer;
    const Mixer::VoiceId once = mixer.Start(Constant(0.1f, 1.0f), {});
    const Mixer::VoiceId looped = mixer.Start(Constant(0.1f, 1.0f), {.loop = true});
    mixer.Skip(0.75);
    EXPECT_NEAR(mixer.Time(once), 0.75f, 1e-4f);
    // Both voices have now covered 1.25 s of a one-second clip. The first has ended and reads time
    // 0, while the looped one has wrapped to 0.25. With its loop cleared, another 0.8 s takes that
    // one past the end too.
    mixer.Skip(0.5);
    EXPECT_FALSE(mixer.IsActive(once));
    EXPECT_EQ(mixer.Time(once), 0.0f);
    EXPECT_TRUE(mixer.IsActive(looped));
    EXPECT_NEAR(mixer.Time(looped), 0.25f, 1e-4f);
    mixer.SetLoop(looped, false);
    mixer.Skip(0.8);
    EXPECT_FALSE(mixer.IsActive(looped));
}

TEST(MixerTest, PausedVoicesHoldAndPitchChangesTheRate) {
    Mixer mixer;
    const Mixer::VoiceId paused = mixer.Start(Constant(0.1f, 1.0f), {});
    const Mixer::VoiceId fast = mixer.Start(Constant(0.1f, 1.0f), {.pitch = 2.0f});
    mixer.SetPaused(paused, true);
    mixer.Skip(0.4);
    EXPECT_EQ(mixer.Time(paused), 0.0f);
    // A paused voice is not playing but still active, so its id stays valid and it can be resumed.
    EXPECT_FALSE(mixer.IsPlaying(paused));
    EXPECT_TRUE(mixer.IsActive(paused));
    // At pitch 2, 0.4 s of output covers 0.8 s of the clip; the next 0.1 s covers the remaining
    // 0.2 s and ends it.
    EXPECT_NEAR(mixer.Time(fast), 0.8f, 1e-4f);
    mixer.Skip(0.1);
    EXPECT_FALSE(mixer.IsActive(fast));

    std::vector<float> out(2);
    mixer.Mix(out.data(), 2, 1);
    EXPECT_EQ(out[0], 0.0f) << "a paused voice is silent";
}

// A freed slot may go to the next Start, but under a new id. Stopping the old id a second time
// must therefore leave the new voice alone.
TEST(MixerTest, StaleIdsNeverReachTheVoiceThatReusedTheirSlot) {
    Mixer mixer;
    const Mixer::VoiceId old = mixer.Start(Constant(0.1f, 1.0f), {});
    mixer.Stop(old);
    const Mixer::VoiceId reused = mixer.Start(Constant(0.1f, 1.0f), {});
    EXPECT_NE(old, reused);
    mixer.Stop(old);
    EXPECT_TRUE(mixer.IsActive(reused));
    EXPECT_FALSE(mixer.IsActive(Mixer::NO_VOICE));
}

TEST(MixerTest, FullMixerRefusesAndEmptyClipsNeverStart) {
    Mixer mixer;
    auto clip = Constant(0.1f, 0.1f);
    // No Mix or Skip runs in between, so none of these short voices can end and make room for
    // another.
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) ASSERT_NE(mixer.Start(clip, {}), Mixer::NO_VOICE);
    EXPECT_EQ(mixer.Start(clip, {}), Mixer::NO_VOICE);
    EXPECT_EQ(mixer.activeCount(), Mixer::MAX_VOICES);
    Mixer empty;
    EXPECT_EQ(empty.Start(std::make_shared<const AudioClip>("empty", std::vector<float>{}), {}),
              Mixer::NO_VOICE);
    EXPECT_EQ(empty.Start(nullptr, {}), Mixer::NO_VOICE);
}

TEST(MixerTest, FinishedVoicesLetGoOfTheirClipOnlyWhenReleased) {
    Mixer mixer;
    auto clip = Constant(0.1f, 0.1f);
    mixer.Start(clip, {});
    mixer.Skip(1.0);
    // The two references are the test's own and the mixer's. A finished voice keeps its reference
    // until ReleaseFinished, so a caller has to run that to free the clip.
    EXPECT_EQ(clip.use_count(), 2) << "mixing never drops a clip reference";
    mixer.ReleaseFinished();
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(MixerTest, PitchInterpolatesBetweenSamples) {
    Mixer mixer;
    mixer.Start(std::make_shared<const AudioClip>("ramp", std::vector<float>{0.0f, 0.4f, 0.8f}),
                {.pitch = 0.5f});
    std::vector<float> out(5);
    // At half pitch the read positions are 0, 0.5, 1, 1.5 and 2. A position between two samples
    // gives their blend, such as (0.0 + 0.4) / 2 = 0.2.
    mixer.Mix(out.data(), 5, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_FLOAT_EQ(out[3], 0.6f);
    EXPECT_FLOAT_EQ(out[4], 0.8f);
}

// Fast clips step over the end of the clip between two output frames; they wrap (or end) there
// without reading past the last sample.
TEST(MixerTest, HighPitchesWrapOrEndBetweenFrames) {
    struct Case {
        bool loop;
        std::vector<float> expected;
    };
    // At pitch 4 the positions are 0, 4, 8, 12 and so on. Looping over five samples turns them
    // into 0, 4, 3, 2, 1, 0, 4, which gives the first list. Without a loop, position 8 is past the
    // end, so silence follows the second sample.
    for (const Case& c : {Case{true, {0.1f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.5f}},
                          Case{false, {0.1f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}}}) {
        Mixer mixer;
        const Mixer::VoiceId voice = mixer.Start(
            std::make_shared<const AudioClip>("steps", std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}),
            {.pitch = 4.0f, .loop = c.loop});
        std::vector<float> out(c.expected.size());
        mixer.Mix(out.data(), static_cast<int>(out.size()), 1);
        for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.expected[i]) << i << " loop " << c.loop;
        EXPECT_EQ(mixer.IsActive(voice), c.loop);
    }
}

}  // namespace
