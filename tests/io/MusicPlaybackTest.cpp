/*
 * Tests music clips that hold a score instead of samples, at three levels: an AudioSource on the
 * engine's null device, a Mixer with a synthesiser attached, and a capture device that writes a
 * WAV file. Track builds the chord pattern they play. The null device only keeps time, so its
 * tests need no soundfont, while the fixtures based on CapturedMusicTest skip when none is
 * installed. Loudness is judged by RMS against low thresholds, so the tests do not depend on the
 * exact samples the synthesiser produces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/CaptureAudioDevice.h"
#include "platform/ClipDesc.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mixer.h"
#include "platform/MusicScore.h"
#include "platform/MusicSynth.h"
#include "platform/Scene.h"
#include "store/TempDirectory.h"
#include "support/WavFile.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int RATE = AudioClip::SAMPLE_RATE;

// A piano chord struck every half second for `seconds`.
std::shared_ptr<const AudioClip> Track(float seconds) {
    std::vector<MusicEvent> events;
    const int frames = static_cast<int>(seconds * RATE);
    // Chords start at frame 0 and then every RATE / 2 frames below the end, so a track of 1.5 s
    // has three, at 0, 0.5 and 1 s.
    for (int start = 0; start < frames; start += RATE / 2) {
        for (int key : {60, 64, 67}) {
            // Both events of a key are pushed together, so the list is not in time order: the
            // second event of key 60 comes before the first of key 64.
            events.push_back({start, 0, key, 100});
            events.push_back({start + RATE / 3, 0, key, 0});
        }
    }
    // The length is passed separately from the events, so a track runs on after its last one. In a
    // one-second track that event falls at about 0.83 s.
    auto score = std::make_shared<const MusicScore>(std::vector<MusicChannel>{MusicChannel{}},
                                                    std::move(events), frames);
    return std::make_shared<const AudioClip>("track", std::move(score));
}

bool SoundfontInstalled() {
    std::string error;
    return MusicSynth::CheckSoundfont(MusicSynth::DEFAULT_SOUNDFONT, error);
}

class MusicPlaybackTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine, because its initialiser creates the object in that engine's scene.
    AudioSource* source = engine.scene().CreateGameObject("music")->AddComponent<AudioSource>();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(FRAME);
    }
};

TEST_F(MusicPlaybackTest, AStreamedClipIsAsLongAsItsScore) {
    auto clip = Track(1.5f);
    // The count follows the score's length, not the size of samples(), which is empty for such a
    // clip. A non-zero sampleCount therefore does not mean there are samples to read.
    EXPECT_EQ(clip->sampleCount(), 3 * RATE / 2);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_NE(clip->score(), nullptr);
}

TEST_F(MusicPlaybackTest, HeadlessTimingEndsAndLoopsExactlyWithoutStartingFluidSynth) {
    source->SetClip(Track(1.0f));
    source->Play();
    // 59 frames of 1/60 s stop just short of the one-second end and the sixtieth reaches it.
    // Rounding in the summed steps must not keep the track alive for one frame more.
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59 * FRAME, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "ends at its length";

    source->SetLoop(true);
    source->Play();
    // 90 frames are 1.5 s, so a one-second track wraps once and stands at 0.5 s.
    Frames(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "wraps at its length";
    EXPECT_STREQ(engine.audio().name(), "null");
    EXPECT_FALSE(engine.audio().musicStarted());
}

TEST_F(MusicPlaybackTest, MutingKeepsTheTrackRunningAndUnmutingResumesIt) {
    source->SetClip(Track(4.0f));
    source->Play();
    Frames(30);
    source->SetMute(true);
    // Time must keep counting while muted: 30 + 60 frames make 1.5 s, and the 30 after unmuting
    // bring it to 2.0 s.
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5f, 1e-3f);
    source->SetMute(false);
    Frames(30);
    EXPECT_NEAR(source->time(), 2.0f, 1e-3f) << "unmuting does not restart the track";
}

TEST_F(MusicPlaybackTest, StreamedClipsIgnorePitch) {
    source->SetClip(Track(2.0f));
    source->SetPitch(2.0f);
    source->Play();
    Frames(30);
    // If pitch 2 applied, 30 frames would put the time at 1.0 s instead of 0.5 s.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

class CapturedMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SoundfontInstalled())
            GTEST_SKIP() << "the soundfont " << MusicSynth::DEFAULT_SOUNDFONT
                         << " is not installed (scripts/setup.sh installs timgm6mb-soundfont)";
    }

    TempDirectory dir;
    std::filesystem::path wavPath = dir.Path() / "capture.wav";
};

class SynthMixerTest : public CapturedMusicTest {
protected:
    void SetUp() override {
        CapturedMusicTest::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so the skip has to be checked again here.
        // Without this line the synthesiser would be started with a soundfont that is not
        // installed.
        if (IsSkipped()) return;
        std::string error;
        synth = MusicSynth::Start(MusicSynth::DEFAULT_SOUNDFONT, error);
        ASSERT_NE(synth, nullptr) << error;
        mixer.SetSynth(synth.get());
    }
    // Mixes the given time in stereo and returns its root mean square, which is exactly 0 only
    // when all samples are. Each call also moves the voices forward, so the durations add up in
    // the tests' Time checks.
    double MixRms(float seconds) {
        const int frames = static_cast<int>(seconds * RATE);
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.Mix(out.data(), frames, 2);
        double sum = 0.0;
        for (float s : out) sum += double(s) * s;
        return std::sqrt(sum / out.size());
    }

    // Declared before mixer so that it is destroyed after it, since the mixer was handed a raw
    // pointer to it.
    std::unique_ptr<MusicSynth> synth;
    Mixer mixer;
};

// Rendered straight through the mixer: loud while it plays, silent muted, and silent again once the
// track is stopped (its notes are cut, not left ringing).
TEST_F(SynthMixerTest, ATrackSoundsOnlyWhilePlaying) {
    const Mixer::VoiceId voice = mixer.Start(Track(2.0f), {});
    EXPECT_GT(MixRms(0.25f), 0.01);
    mixer.SetVolume(voice, 0.0f);
    EXPECT_EQ(MixRms(0.25f), 0.0);
    // The muted quarter second counts as well: two calls of 0.25 s put the voice at 0.5 s.
    EXPECT_NEAR(mixer.Time(voice), 0.5f, 1e-3f);
    mixer.SetVolume(voice, 1.0f);
    EXPECT_GT(MixRms(0.25f), 0.01);
    mixer.Stop(voice);
    EXPECT_EQ(MixRms(0.25f), 0.0);
}

TEST_F(SynthMixerTest, ALoopingTrackKeepsPlayingItsNotesAfterEachWrap) {
    const Mixer::VoiceId voice = mixer.Start(Track(0.5f), {.loop = true});
    // 1.75 s passes three wraps of the half-second track and stops 0.25 s into the fourth round.
    // The chord there lasts a third of a second, so the next measurement still catches it.
    MixRms(1.75f);
    EXPECT_TRUE(mixer.IsActive(voice));
    EXPECT_GT(MixRms(0.25f), 0.01) << "the fourth time round still sounds";
}

// Two tracks sound at once, as in a cross-fade; a third takes the part of the quietest, which goes
// on silently.
TEST_F(SynthMixerTest, AThirdTrackTakesTheSynthesiserPartOfTheQuietest) {
    static_assert(MusicSynth::PARTS == 2);
    const Mixer::VoiceId loud = mixer.Start(Track(4.0f), {.volume = 1.0f});
    const Mixer::VoiceId quiet = mixer.Start(Track(4.0f), {.volume = 0.2f});
    // With the loud track muted, whatever is heard comes from the quiet one, so it must have a
    // part of its own. Its volume of 0.2 is why the threshold is lower here.
    mixer.SetVolume(loud, 0.0f);
    EXPECT_GT(MixRms(0.25f), 0.002) << "both tracks have a part";
    // The loud track must be turned up again before the third starts, or it would be the quietest
    // and lose its part instead.
    mixer.SetVolume(loud, 1.0f);
    const Mixer::VoiceId third = mixer.Start(Track(4.0f), {.volume = 1.0f});
    mixer.SetVolume(loud, 0.0f);
    mixer.SetVolume(third, 0.0f);
    // Now only the quiet track is turned up, so silence can only mean that it has no part. Its
    // time still advances through both measurements, to 0.5 s.
    mixer.SetVolume(quiet, 1.0f);
    EXPECT_EQ(MixRms(0.25f), 0.0) << "the quiet track lost its part";
    EXPECT_TRUE(mixer.IsPlaying(quiet));
    EXPECT_NEAR(mixer.Time(quiet), 0.5f, 1e-3f);
    mixer.SetVolume(third, 1.0f);
    EXPECT_GT(MixRms(0.25f), 0.01);
}

TEST_F(CapturedMusicTest, APlayingTrackIsWrittenToTheCaptureFile) {
    Engine engine;
    std::string error;
    std::string notice;
    auto device = CaptureAudioDevice::Open(wavPath.string(), MusicSynth::DEFAULT_SOUNDFONT, error, notice);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_TRUE(notice.empty()) << notice;
    EXPECT_TRUE(device->musicStarted());
    engine.SetAudioDevice(std::move(device));
    auto* source = engine.scene().CreateGameObject("music")->AddComponent<AudioSource>();
    source->SetClip(Track(3.0f));
    source->Play();
    for (int i = 0; i < 60; ++i) engine.Frame(FRAME);
    // Replacing the device lets go of the capture device, which has to finish its file before the
    // test reads it back.
    engine.SetAudioDevice(AudioDevice::CreateNull());
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(wavPath, wav));
    EXPECT_EQ(wav.channels, 2u);
    // 60 engine frames of 1/60 s make one second, which is RATE sample frames in the file.
    EXPECT_EQ(wav.frames(), 60u * RATE / 60);
    EXPECT_GT(wav.Rms(), 0.01) << "music was captured";
}

// Effects still play and are captured when there is no soundfont; the person is told once.
TEST(CaptureWithoutSoundfontTest, MusicIsSilentButEffectsAreCaptured) {
    TempDirectory dir;
    const auto path = dir.Path() / "effects.wav";
    std::string error;
    std::string notice;
    auto device = CaptureAudioDevice::Open(path.string(), "/no/such/font.sf2", error, notice);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(notice, "music: soundfont /no/such/font.sf2 not found; music is silent");
    EXPECT_FALSE(device->musicStarted());
    device->Play(Track(1.0f), {});
    // A constant 0.5 has an RMS of 0.5, so the exact match below also shows that the track adds
    // nothing to the capture.
    device->Play(std::make_shared<const AudioClip>("beep", std::vector<float>(RATE, 0.5f)), {});
    device->Advance(0.5f);
    device.reset();
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    EXPECT_EQ(wav.frames(), static_cast<uint32_t>(RATE / 2));
    EXPECT_NEAR(wav.Rms(), 0.5, 1e-3);
}

// A device that mixes renders a described clip as it starts it; the null device only keeps its time.
TEST(CaptureWithoutSoundfontTest, ADescribedClipIsRenderedWhenItStarts) {
    TempDirectory dir;
    const auto path = dir.Path() / "described.wav";
    std::string error;
    std::string notice;
    auto device = CaptureAudioDevice::Open(path.string(), "/no/such/font.sf2", error, notice);
    ASSERT_NE(device, nullptr) << error;
    ClipDesc desc;
    desc.name = "hum";
    desc.wave = Waveform::Square;
    desc.duration = 1.0f;
    desc.sustain = 1.0f;
    desc.volume = 0.5f;
    // Described with full sustain at volume 0.5, a square wave has an RMS close to 0.5. The
    // threshold of 0.4 leaves a margin, yet would fail if the clip had not been rendered.
    auto clip = AudioClip::Describe(desc);
    device->Play(clip, {});
    device->Advance(0.5f);
    device.reset();
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    EXPECT_EQ(wav.frames(), static_cast<uint32_t>(RATE / 2));
    EXPECT_GT(wav.Rms(), 0.4);

    auto null = AudioDevice::CreateNull();
    const AudioDevice::VoiceId voice = null->Play(AudioClip::Describe(desc), {});
    // 0.9 s is still inside the one-second clip and 1.1 s is past its end, so the null device must
    // take the length from the description.
    null->Advance(0.9f);
    EXPECT_TRUE(null->IsPlaying(voice));
    null->Advance(0.2f);
    EXPECT_FALSE(null->IsActive(voice));
}

// Tells two failures apart: a path with no file, and a file whose content is not a soundfont. Both
// return null and name the path in the error.
TEST(MusicSynthTest, AMissingOrFakeSoundfontIsNamedInTheError) {
    TempDirectory dir;
    const auto fake = dir.Path() / "fake.sf2";
    std::ofstream(fake) << "not a soundfont";
    std::string error;
    EXPECT_EQ(MusicSynth::Start("/no/such/font.sf2", error), nullptr);
    EXPECT_EQ(error, "soundfont /no/such/font.sf2 not found");
    EXPECT_EQ(MusicSynth::Start(fake.string(), error), nullptr);
    EXPECT_EQ(error, fake.string() + " is not a soundfont");
}

}  // namespace
