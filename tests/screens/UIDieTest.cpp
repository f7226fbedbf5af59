/*
 * Plays the player's death and the revive offer that follows it. Damage kills the player, the
 * popup opens after a delay and stops game time, and its countdown runs on real time until the
 * offer is accepted, declined or expired. A revive is earned either at once through the tester
 * flag or by watching a video of the local advert network, which StartAdverts sets up in a
 * temporary directory. The tests check that a revive resumes the run, and that a run that ends
 * does so once and opens the result screen.
 */
#include "ScreenWorld.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/SDKZPManager.h"
#include "platform/AdvertPanel.h"
#include "platform/Time.h"
#include "platform/UiText.h"
#include "screens/RewardedAdvert.h"
#include "screens/UIDie.h"
#include "screens/UITextPopup.h"

namespace {

constexpr float VIDEO_SECONDS = 3.0f;
// How long a closed video may still deliver its reward. It reaches the SDK through the config file
// written in StartAdverts, unlike the video length, which is passed in the settings.
constexpr int REWARD_WAIT_SECONDS = 2;

class UIDieTest : public ScreenWorld {
protected:
    // Whatever opens at the start of the run gets time to finish before a test kills the player.
    void SetUp() override {
        world.StartRun();
        Seconds(UIBase::SHOW_SECONDS);
    }
    // The SDK manager was given this directory, so it is destroyed before the directory is
    // removed. The path is empty in tests that never started adverts, and then there is nothing to
    // delete.
    void TearDown() override {
        sdk.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    UIDie& die() { return static_cast<UIDie&>(*manager->uIDie); }
    UIBase& win() { return *manager->uIPopupWin; }
    Player& player() { return world.player(); }
    // One point more than the remaining health kills from any level. The popup is opened by a
    // delayed step, hence the wait.
    void Die() {
        player().TakeDamage(player().CurrentHp() + 1.0f, false);
        Seconds(Player::DIE_POPUP_DELAY);
    }
    // The local advert network, quick to load and with a short video, instead of the tester flag.
    void StartAdverts() {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("morvane_die_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir);
        // Written before the manager is constructed so that it is there to be read. The stream is
        // a temporary: it is closed, and its text on disk, when the statement ends.
        std::ofstream(dir / SDKZPManager::REMOTE_CONFIG_FILE)
            << nlohmann::json{{"time_wait_ads", REWARD_WAIT_SECONDS}}.dump();
        SDKZPManager::Settings settings;
        settings.dataDirectory = dir;
        settings.network.initSeconds = 0.1f;
        settings.network.loadSeconds = 0.1f;
        settings.network.videoSeconds = VIDEO_SECONDS;
        settings.network.closeDelaySeconds = 1.0f;
        sdk = std::make_unique<SDKZPManager>(settings);
        // Covers the 0.1 s of start-up and the 0.1 s of loading, so a video is ready when the test
        // asks for one.
        Seconds(0.5f);
    }
    // The advert panel has a canvas of its own, so its button cannot be reached through the game's
    // canvas.
    bool CloseAdvert() { return sdk->network().panel()->canvas().Press("AdvertPanel/btnClose"); }

    std::filesystem::path dir;
    std::unique_ptr<SDKZPManager> sdk;
};

// Game time is stopped here, so a countdown that still goes from 9 to 8 must be counting real
// time.
TEST_F(UIDieTest, DeathWithAReviveLeftCountsDownOnRealTime) {
    Die();
    EXPECT_TRUE(die().IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_EQ(die().textCountDown->text(), "9");
    Seconds(UIDie::STEP_SECONDS);
    EXPECT_EQ(die().textCountDown->text(), "8");
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_TRUE(die().IsShown()) << "back cannot leave the player lying dead";
}

// The tester flag grants the reward without a video, so the player is alive in the same frame as
// the press, at half health.
TEST_F(UIDieTest, ReviveByAdvertWithTheTesterFlag) {
    manager->SetTester(true);
    Die();
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(canvas->Press("UIDie/btnRevive"));
    EXPECT_TRUE(player().IsAlive());
    EXPECT_FLOAT_EQ(player().CurrentHp(), player().MaxHp() * 0.5f);
    EXPECT_EQ(world.stats().AdsRevieCount(), 1);
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(die().IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_FALSE(world.run().RunEnded());
}

TEST_F(UIDieTest, ASecondDeathInTheRunEndsItWithoutThePopup) {
    manager->SetTester(true);
    Die();
    Seconds(UIBase::SHOW_SECONDS);
    canvas->Press("UIDie/btnRevive");
    // The revived player cannot be hurt for a while. Without waiting that out, the second Die
    // would do no damage.
    Seconds(Player::REVIVE_IMMORTAL_TIME + UIBase::HIDE_SECONDS);
    Die();
    EXPECT_FALSE(die().IsShown());
    EXPECT_TRUE(world.run().RunEnded());
    EXPECT_TRUE(win().IsShown());
}

// True declines the offer with the close button, false lets the countdown run out.
class UIDieEndTest : public UIDieTest, public ::testing::WithParamInterface<bool> {};

// Declining and letting the countdown run out end the run the same way, and only once.
TEST_P(UIDieEndTest, TheRunEndsOnceAndTheResultOpens) {
    const bool decline = GetParam();
    world.stats().AddKill();
    world.stats().AddKill();
    // Taken before the run ends, because the end adds the run's kills to the profile. Two kills
    // must raise it by exactly 2; ending twice would add more.
    const int32_t killsBefore = player().PLayerData().totalEnemyKill;
    Die();
    Seconds(UIBase::SHOW_SECONDS);
    if (decline) {
        EXPECT_TRUE(canvas->Press("UIDie/btnClose"));
    } else {
        // The nine steps started when the popup opened, so the opening time already spent is
        // subtracted. Stopping 0.2 s short and then waiting those 0.2 s shows that the run ends at
        // the last step and not earlier.
        Seconds(UIDie::STEP_SECONDS * 9.0f - UIBase::SHOW_SECONDS - 0.2f);
        EXPECT_FALSE(world.run().RunEnded()) << "9.9 s after the popup opened, not before";
        Seconds(0.2f);
    }
    EXPECT_TRUE(world.run().RunEnded());
    EXPECT_TRUE(win().IsShown());
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(die().IsShown());
    EXPECT_FALSE(canvas->Press("UIDie/btnClose"));
    // Calls the reward's handler directly, as a reward arriving after the end would.
    die().OnClicked();
    EXPECT_FALSE(player().IsAlive()) << "a late reward does not revive an ended run";
    // Longer than a full countdown, so a timer left running would have ended the run again before
    // the kills are compared.
    Seconds(UIDie::STEP_SECONDS * 10.0f);
    EXPECT_EQ(player().PLayerData().totalEnemyKill, killsBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(DeclineOrExpire, UIDieEndTest, ::testing::Bool());

// The video takes 3 s, which is more than two countdown steps, yet the text must still read 9. The
// revive comes when the finished video is closed, not when it ends.
TEST_F(UIDieTest, ReviveThroughTheAdvertNetworkHoldsTheCountdownWhileTheVideoPlays) {
    StartAdverts();
    Die();
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(canvas->Press("UIDie/btnRevive"));
    AdvertPanel* panel = sdk->network().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    canvas->Press("UIDie/btnRevive");
    EXPECT_FALSE(manager->textNoAds->IsVisible()) << "a second press while the video plays is ignored";
    Seconds(VIDEO_SECONDS);
    EXPECT_EQ(die().textCountDown->text(), "9");
    EXPECT_FALSE(player().IsAlive());

    EXPECT_TRUE(CloseAdvert());
    Seconds(0.1f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(player().IsAlive());
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(die().IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Leaving a video early must not cost the player the offer. The countdown resumes while a late
// reward is still awaited, and another press starts a new video.
TEST_F(UIDieTest, AVideoClosedEarlyRevivesNothingAndTheCountdownAndReviveGoOnAtOnce) {
    StartAdverts();
    Die();
    Seconds(UIBase::SHOW_SECONDS);
    canvas->Press("UIDie/btnRevive");
    // Between the 1 s after which the close button works and the 3 s after which the reward is
    // earned.
    Seconds(1.5f);
    EXPECT_TRUE(CloseAdvert());
    Seconds(0.1f);
    ASSERT_TRUE(RewardedAdvert::Playing()) << "a late reward is still awaited";
    EXPECT_EQ(die().textCountDown->text(), "8");
    Seconds(UIDie::STEP_SECONDS);
    EXPECT_EQ(die().textCountDown->text(), "7");
    EXPECT_FALSE(player().IsAlive());

    EXPECT_TRUE(canvas->Press("UIDie/btnRevive"));
    EXPECT_TRUE(sdk->network().panel()->IsOpen()) << "the revive offer answers again";
    EXPECT_FALSE(manager->textNoAds->IsVisible());
    Seconds(1.5f);
    EXPECT_TRUE(CloseAdvert());
    // The countdown stood at 7 before the second video, so eight steps are enough for it to run
    // out and end the run.
    Seconds(UIDie::STEP_SECONDS * 8.0f);
    EXPECT_FALSE(player().IsAlive());
    EXPECT_TRUE(world.run().RunEnded());
}

}  // namespace
