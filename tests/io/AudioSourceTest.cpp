/*
 * Drives an AudioSource through whole engine frames and checks what it reports about its voice.
 * The fixture puts one source with a half-second clip into a scene, and the frames are a sixtieth
 * of a second long, so the clip lasts 30 of them. Tests start, pause, stop or replace things
 * between frames, then read the play state and time from the source and the number of live voices
 * from the engine's device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The order of these members matters, as each is initialised from the one before: the object
    // comes from the engine's scene and the source from the object. Both are plain pointers that
    // the fixture never deletes.
    Engine engine;
    GameObject* object = engine.scene().CreateGameObject("speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> clip = std::make_shared<const AudioClip>(
        "half-second", std::vector<float>(AudioClip::SAMPLE_RATE / 2, 0.25f));

    void SetUp() override { source->SetClip(clip); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(FRAME);
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 * FRAME, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeStopsWhilePausedAndStopRewinds) {
    source->Play();
    Frames(6);
    source->Pause();
    // Sixty frames are twice the length of the clip, so a source that kept counting while paused
    // would have ended by now.
    Frames(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(6);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()) << "a stopped source does not resume";
}

TEST_F(AudioSourceTest, PlayRestartsAndLoopKeepsGoing) {
    source->SetLoop(true);
    source->Play();
    // 45 frames are 0.75 s; the loop takes off one clip length of 0.5 s and leaves 0.25 s.
    Frames(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // A count of 1 shows that the first voice was ended and does not sound along with the new one.
    EXPECT_EQ(engine.audio().activeVoices(), 1) << "restarting reuses nothing of the old voice";
}

TEST_F(AudioSourceTest, MutedSourceKeepsRunningSilently) {
    source->SetVolume(3.0f);
    // The volume is held to at most 1, so 3 is stored as 1.
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetMute(true);
    source->Play();
    Frames(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->SetMute(false);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrChangingTheClipStops) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled source cannot play";
    source->SetEnabled(true);
    // A fresh voice is needed here, or SetClip would have nothing to stop and the checks would
    // pass for the wrong reason.
    source->Play();
    source->SetClip(std::make_shared<const AudioClip>("other", std::vector<float>(100, 0.0f)));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine.audio().activeVoices(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceReleasesItsVoice) {
    // A looping voice does not run out by itself, so only the destruction of the object can bring
    // the count to zero.
    source->SetLoop(true);
    source->Play();
    engine.scene().Destroy(object);
    Frames(1);
    EXPECT_EQ(engine.audio().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ReplacedDeviceForgetsTheOldVoice) {
    source->Play();
    engine.SetAudioDevice(AudioDevice::CreateNull());
    // The voice was started on the device that has just been replaced, so the source must not
    // report it as playing on the new one.
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchMakesTheClipEndSooner) {
    source->SetPitch(2.0f);
    source->Play();
    // At double pitch the 0.5 s clip is over in 0.25 s, which is 15 frames.
    Frames(15);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
