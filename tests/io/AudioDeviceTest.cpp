/*
 * Plays clips on the two kinds of audio device and watches their voices end. The null device moves
 * only when Advance is called, so its test counts frames exactly. The SDL device uses up samples
 * on a thread of its own, so those tests poll in short sleeps until a deadline, and a stuck device
 * fails a check instead of hanging the run. The driver is picked through an environment variable
 * that the whole process shares, so a test that forces another one has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/MusicSynth.h"
#include "platform/SdlAudioDevice.h"
#include "platform/WavWriter.h"
#include "store/TempDirectory.h"
#include "support/WavFile.h"

namespace {

// A length in seconds becomes a count of zero samples, so 0.05 s is about 2205 of them.
std::shared_ptr<const AudioClip> Silence(float seconds) {
    return std::make_shared<const AudioClip>(
        "silence", std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), 0.0f));
}

TEST(NullAudioDeviceTest, ClipEndsAfterItsLengthInRealFrames) {
    auto device = AudioDevice::CreateNull();
    EXPECT_STREQ(device->name(), "null");
    const AudioDevice::VoiceId voice = device->Play(Silence(1.0f), {});
    for (int frame = 0; frame < 59; ++frame) device->Advance(1.0f / 60.0f);
    EXPECT_TRUE(device->IsPlaying(voice)) << "59 frames are short of one second";
    EXPECT_NEAR(device->Time(voice), 59.0f / 60.0f, 1e-4f);
    // The sixtieth step completes the second and must end the voice at once, although 1/60 has no
    // exact float value.
    device->Advance(1.0f / 60.0f);
    EXPECT_FALSE(device->IsActive(voice));
    EXPECT_EQ(device->activeVoices(), 0);
}

TEST(NullAudioDeviceTest, DevicesHaveDistinctSerials) {
    auto a = AudioDevice::CreateNull();
    auto b = AudioDevice::CreateNull();
    EXPECT_NE(a->serial(), b->serial());
}

// CI runs with SDL_AUDIODRIVER=dummy; the dummy output still pulls samples through the callback in
// real time, which is what ends the voice here.
TEST(SdlAudioDeviceTest, DummyOutputOpensAndMixesOnItsOwnThread) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto device = SdlAudioDevice::Open(error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_STREQ(device->name(), "sdl");
    auto clip = Silence(0.05f);
    const AudioDevice::VoiceId voice = device->Play(clip, {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device->IsActive(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(device->IsActive(voice));
    device->Advance(0.0f);
    // The local pointer is one owner, so a count of 1 means the device has dropped its share. The
    // Advance above is needed first, as the voice ended on the other thread.
    EXPECT_EQ(clip.use_count(), 1) << "the main thread's Advance lets go of finished clips";
}

TEST(SdlAudioDeviceTest, MissingDriverFallsBackToTheNullDeviceWithANotice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv. The pointer is
    // still tested for null later, to tell an unset variable from an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string notice;
    auto device = SdlAudioDevice::OpenOrNull(notice);
    // The driver is put back before the first ASSERT, which would leave the function on failure
    // and pass the bad driver on to later tests.
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->name(), "null");
    EXPECT_EQ(notice.rfind("audio: cannot ", 0), 0u) << notice;
    EXPECT_NE(notice.find("without sound"), std::string::npos) << notice;
}

// The window never waits for the soundfont: music starts on a thread of its own, a little later.
TEST(SdlAudioDeviceTest, MusicStartsInTheBackgroundWhenTheSoundfontIsThere) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    // A machine without the default soundfont cannot start music, so the test is skipped there and
    // not failed.
    if (!MusicSynth::CheckSoundfont(MusicSynth::DEFAULT_SOUNDFONT, error)) GTEST_SKIP() << error;
    std::string notice;
    auto device = SdlAudioDevice::Open({}, error, notice);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_TRUE(notice.empty()) << notice;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device->musicStarted() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(device->musicStarted());
}

TEST(SdlAudioDeviceTest, AMissingSoundfontIsReportedOnceAndTheTapRecordsWhatSdlPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDirectory dir;
    const auto path = dir.Path() / "tap.wav";
    std::string error;
    std::string notice;
    SdlAudioDevice::Settings settings;
    settings.soundfont = "/no/such/font.sf2";
    settings.tap = WavWriter::Open(path.string(), SdlAudioDevice::CHANNELS, error);
    ASSERT_NE(settings.tap, nullptr) << error;
    auto device = SdlAudioDevice::Open(std::move(settings), error, notice);
    ASSERT_NE(device, nullptr) << error;
    // A missing soundfont gives a notice and not an error: the device still opens and plays clips.
    EXPECT_EQ(notice, "music: soundfont /no/such/font.sf2 not found; music is silent");
    device->Play(
        std::make_shared<const AudioClip>("tone", std::vector<float>(AudioClip::SAMPLE_RATE / 4, 0.5f)), {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device->activeVoices() > 0 && std::chrono::steady_clock::now() < deadline) {
        device->Advance(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(device->musicStarted());
    // The device was handed the WAV writer, so it has to be gone before the file is read; until
    // then the recording may be unfinished.
    device.reset();
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    EXPECT_EQ(wav.channels, 2u);
    // The file may be longer than the clip, since the output also runs before and after the tone.
    EXPECT_GE(wav.frames(), static_cast<uint32_t>(AudioClip::SAMPLE_RATE / 4));
    // A level of 0.5 becomes 0.5 * 32768 = 16384 in 16 bits. The quarter second has 11025 samples,
    // and on two channels that makes 22050 loud values, so a dropped, repeated or rescaled sample
    // changes the count.
    const auto loud =
        std::count_if(wav.samples.begin(), wav.samples.end(), [](int16_t s) { return s == 16384; });
    EXPECT_EQ(loud, 2 * AudioClip::SAMPLE_RATE / 4) << "every sample of the clip, on both channels";
}

}  // namespace
