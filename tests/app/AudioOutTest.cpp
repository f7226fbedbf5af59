/*
 * Runs the application without a window for a fixed number of frames and checks what its audio
 * output leaves behind. With no output path the device is "null" and no music starts; with one,
 * the run's sound lands in a WAV file; with a path that cannot be opened, the run ends with an
 * error code and a message. The tests build an Application from the fixture's options and call
 * Start, which must return 0 before HeadlessHost runs the frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/MusicSynth.h"
#include "support/WavFile.h"

namespace {

namespace fs = std::filesystem;

class AudioOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep folders apart when test processes run side by
        // side.
        root = fs::temp_directory_path() / ("morvane-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    LaunchOptions Options(int frames) const {
        LaunchOptions o;
        o.headless = true;
        o.seed = 1;
        o.frames = frames;
        o.dataDir = (root / "data").string();
        return o;
    }

    fs::path root;
};

TEST_F(AudioOutTest, HeadlessWithoutAudioOutNeverStartsFluidSynth) {
    Application app(Options(30));
    ASSERT_EQ(app.Start(), 0);
    EXPECT_EQ(HeadlessHost(app).Run(), 0);
    EXPECT_STREQ(app.engine().audio().name(), "null");
    EXPECT_FALSE(app.engine().audio().musicStarted());
}

TEST_F(AudioOutTest, HeadlessAudioOutCapturesEveryFrameIntoAValidWav) {
    LaunchOptions o = Options(120);
    o.audioOutPath = (root / "run.wav").string();
    {
        // The inner block destroys the application before the WAV is read, so the checks see the
        // file as the whole program leaves it.
        Application app(o);
        ASSERT_EQ(app.Start(), 0);
        EXPECT_EQ(HeadlessHost(app).Run(), 0);
        EXPECT_STREQ(app.engine().audio().name(), "capture");
        std::string error;
        // Music needs a soundfont that the machine may lack, so the expectation follows the same
        // check instead of a fixed true.
        EXPECT_EQ(app.engine().audio().musicStarted(),
                  MusicSynth::CheckSoundfont(MusicSynth::DEFAULT_SOUNDFONT, error));
    }
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(o.audioOutPath, wav));
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.channels, 2u);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bits, 16u);
    // 44100 / 60 = 735 samples per channel for a frame, so 120 frames give 88200, or two seconds.
    EXPECT_EQ(wav.frames(), 120u * 735u) << "one 60th of a second of audio per frame";
    EXPECT_EQ(wav.fileSize, 44u + wav.dataSize);
}

TEST_F(AudioOutTest, AnAudioOutThatCannotBeCreatedExitsWithTwo) {
    LaunchOptions o = Options(10);
    // The "gone" folder is never created, so the file cannot be opened; Start still succeeds and
    // the failure shows in Run.
    o.audioOutPath = (root / "gone" / "run.wav").string();
    Application app(o);
    ASSERT_EQ(app.Start(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(HeadlessHost(app).Run(), CommandLine::BAD_OPTION_EXIT);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("morvane: --audio-out: cannot write " + o.audioOutPath),
        std::string::npos);
}

}  // namespace
