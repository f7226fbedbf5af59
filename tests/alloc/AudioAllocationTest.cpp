/*
 * Checks that looping music, with a short effect replayed over it, causes no counted allocation
 * during 600 frames after a 120-frame warm-up. Both tests run the same helper on engines that
 * differ in their audio device: the one an engine starts with, or a capture device writing to a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/CaptureAudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MusicScore.h"
#include "platform/MusicSynth.h"
#include "platform/Scene.h"
#include "render/AllocationCounter.h"
#include "store/TempDirectory.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int RATE = AudioClip::SAMPLE_RATE;

// Four notes a second for ten seconds, on two channels.
std::shared_ptr<const AudioClip> Track() {
    std::vector<MusicEvent> events;
    for (int start = 0; start < 10 * RATE; start += RATE / 4) {
        events.push_back({start, 0, 60 + (start / (RATE / 4)) % 12, 100});
        // A zero in the last field ends the note, as a MIDI velocity of zero does. It comes RATE /
        // 5 samples after the start, so 0.05 s of rest precedes the next note at RATE / 4.
        events.push_back({start + RATE / 5, 0, 60 + (start / (RATE / 4)) % 12, 0});
        events.push_back({start, 1, 36, 100});
        events.push_back({start + RATE / 5, 1, 36, 0});
    }
    std::vector<MusicChannel> channels = {MusicChannel{0, 0}, MusicChannel{1, 33}};
    return std::make_shared<const AudioClip>(
        "track", std::make_shared<const MusicScore>(std::move(channels), std::move(events), 10 * RATE));
}

// The game thread's side of music: playing, muting and looping a track allocates nothing once running,
// whether the device only keeps time or really mixes and records every frame.
void ExpectSteadyFramesAllocateNothing(Engine& engine) {
    AudioSource* music = engine.scene().CreateGameObject("music")->AddComponent<AudioSource>();
    AudioSource* effect = engine.scene().CreateGameObject("effect")->AddComponent<AudioSource>();
    effect->SetClip(std::make_shared<const AudioClip>("beep", std::vector<float>(RATE / 10, 0.2f)));
    music->SetClip(Track());
    music->SetLoop(true);
    music->Play();
    // The warm-up runs the music alone. The effect's first Play falls in the counted frames, at i
    // = 0, so it must not allocate either.
    for (int i = 0; i < 120; ++i) engine.Frame(DT);
    const size_t before = AllocationCounter::count();
    // With the warm-up this makes 720 frames, or 12 s, so the 10 s track wraps around inside the
    // counted part.
    for (int i = 0; i < 600; ++i) {
        if (i % 20 == 0) effect->Play();
        // Muted while i % 200 is 101 to 199. The last frame, 599, is muted, so the final check
        // also shows that muting does not stop playback.
        music->SetMute(i % 200 > 100);
        engine.Frame(DT);
    }
    EXPECT_EQ(AllocationCounter::count(), before);
    EXPECT_TRUE(music->isPlaying());
}

TEST(AudioAllocationTest, TimedMusicOnTheNullDevice) {
    Engine engine;
    ExpectSteadyFramesAllocateNothing(engine);
}

TEST(AudioAllocationTest, CapturedMusicSynthesisedEveryFrame) {
    std::string error;
    if (!MusicSynth::CheckSoundfont(MusicSynth::DEFAULT_SOUNDFONT, error)) GTEST_SKIP() << error;
    // Declared before the engine and so destroyed after it: the device the engine owns goes while
    // its directory still exists.
    TempDirectory dir;
    std::string notice;
    auto device = CaptureAudioDevice::Open((dir.Path() / "alloc.wav").string(), MusicSynth::DEFAULT_SOUNDFONT,
                                           error, notice);
    ASSERT_NE(device, nullptr) << error;
    Engine engine;
    engine.SetAudioDevice(std::move(device));
    ExpectSteadyFramesAllocateNothing(engine);
}

}  // namespace
