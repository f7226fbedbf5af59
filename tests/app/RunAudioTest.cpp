#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Application.h"
#include "app/AudioOutput.h"
#include "app/AutoplayBot.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/MusicSynth.h"
#include "player/Player.h"
#include "support/WavFile.h"

namespace {

namespace fs = std::filesystem;

// The bot plays the first day of a new profile while everything the mixer produces is recorded; the
// profile's switches are set before the home music starts.
class RunAudioTest : public ::testing::Test {
protected:
    // Start-up, the loading screen, consent and the first-run tap come first; then about 25 s of day 1.
    static constexpr int FRAMES = 2100;

    void SetUp() override {
        root = fs::temp_directory_path() / ("morvane-run-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Root mean square of the recording, on a scale where full level is 1.
    double PlayFirstDay(bool sound, bool music) {
        LaunchOptions o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 5;
        // A profile of its own each time: the switches are kept in it.
        const std::string name = std::string(sound ? "sound" : "quiet") + (music ? "-music" : "");
        o.dataDir = (root / name).string();
        o.audioOutPath = (root / (name + ".wav")).string();
        {
            Application app(o);
            EXPECT_EQ(app.Start(), 0);
            EXPECT_TRUE(AudioOutput::AttachHeadless(app.engine(), o.audioOutPath));
            for (int frame = 0; frame < FRAMES; ++frame) {
                if (frame == 2) {
                    if (!sound) Player::Instance()->ToggleSoundSetting();
                    if (!music) Player::Instance()->ToggleMusicSetting();
                }
                app.BeforeFrame();
                app.engine().Frame(1.0f / 60.0f);
                app.device().Poll();
            }
        }
        WavFile wav;
        EXPECT_TRUE(WavFile::Read(o.audioOutPath, wav));
        double sum = 0.0;
        for (int16_t s : wav.samples) sum += static_cast<double>(s) * s;
        return wav.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(wav.samples.size())) / 32768.0;
    }

    fs::path root;
};

TEST_F(RunAudioTest, ADayOfFightingIsHeardAndSoundOffLeavesItSilent) {
    EXPECT_GT(PlayFirstDay(true, false), 0.001) << "swings, hits, kills, coins and buttons";
    EXPECT_EQ(PlayFirstDay(false, false), 0.0) << "with sound and music off nothing at all is heard";
}

TEST_F(RunAudioTest, SoundOffSilencesEffectsButNotTheMusic) {
    std::string error;
    if (!MusicSynth::CheckSoundfont(MusicSynth::DEFAULT_SOUNDFONT, error)) GTEST_SKIP() << error;
    EXPECT_GT(PlayFirstDay(false, true), 0.01);
}

}  // namespace
