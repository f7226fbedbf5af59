/*
 * Checks the start of the game as a player meets it: loading screen, consent question, login event
 * and app-open advert. The stores belong to the fixture and are wrapped anew for each world, so
 * what one launch saves is found by the next. Launch covers the plain case; a test that needs the
 * advertising bridge calls NewLaunch, StartBridge and then the world's own Launch, so that the
 * bridge exists before the first frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "platform/DeviceServices.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"
#include "profile/DataPlayer.h"
#include "support/SharedPrefStore.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Launches of one installation in turn: every launch is a new world on the same two stores.
class StartupSequenceTest : public ::testing::Test {
protected:
    // The bridge is destroyed before the world it was started in, and the folder goes last, when
    // the bridge can no longer write to it. The path is empty unless StartBridge ran, so other
    // tests delete nothing.
    ~StartupSequenceTest() override {
        sdk.reset();
        world.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    void NewLaunch() {
        // Bridge and world are gone before the next world is built, because the managers are
        // reached through static Instance calls and two worlds would compete for them.
        sdk.reset();
        world.reset();
        world = std::make_unique<TestWorld>();
        // The stores are put in before the first frame, so the start-up sequence already reads
        // what earlier launches saved.
        world->engine().SetPrefStores(std::make_unique<SharedPrefStore>(game),
                                      std::make_unique<SharedPrefStore>(ads));
    }
    void Launch() {
        NewLaunch();
        world->Launch();
    }
    // The advertising bridge on a quick local network, writing its files into a folder of this test.
    void StartBridge() {
        // Process id and test name keep tests that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("morvane_startup_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        SDKZPManager::Settings settings;
        settings.dataDirectory = dir;
        // Short delays, so that an advert can be in stock by the time the loading screen closes.
        settings.network.initSeconds = 0.1f;
        settings.network.loadSeconds = 0.1f;
        settings.network.interstitialSeconds = INTERSTITIAL_SECONDS;
        sdk = std::make_unique<SDKZPManager>(settings);
    }
    // The cast drops fractions, so a division that lands just under a whole number loses a frame.
    // The two added frames make up for it: 2 seconds step at least 121 frames, not 119.
    void Seconds(float seconds) { world->Step(static_cast<int>(seconds / TestWorld::FRAME) + 2); }
    GameObject* Object(const std::string& path) const { return world->parts.canvas->FindObject(path); }
    // False for a path that does not exist as well as for an object that is hidden itself or
    // through a parent.
    bool Shown(const std::string& path) const {
        GameObject* object = Object(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // The bar fills by its horizontal scale, from 0 when empty to 1 when full.
    float BarFill() const { return world->parts.timerSystem->loadingBar->localScale().x; }

    static constexpr float INTERSTITIAL_SECONDS = 2.0f;

    std::shared_ptr<MemoryPrefStore> game = std::make_shared<MemoryPrefStore>();
    std::shared_ptr<MemoryPrefStore> ads = std::make_shared<MemoryPrefStore>();
    std::unique_ptr<TestWorld> world;
    DeviceServices device;
    fs::path dir;
    std::unique_ptr<SDKZPManager> sdk;
};

TEST_F(StartupSequenceTest, LoadingScreenFillsOnRealTimeThenTheConsentPopupOpensOncePerInstallation) {
    Launch();
    ASSERT_TRUE(Shown("StartScene"));
    EXPECT_FLOAT_EQ(BarFill(), 0.0f);
    EXPECT_FALSE(Shown("GdprPopup"));

    // The bar runs on real time: a stopped game does not hold it up.
    Time::SetTimeScale(0.0f);
    Seconds(TimerSystem::LOADING_SECONDS / 2.0f);
    // Half the loading time has to give half the bar. The tolerance leaves room for the extra
    // frames that Seconds adds.
    EXPECT_NEAR(BarFill(), 0.5f, 0.02f);
    EXPECT_TRUE(Shown("StartScene"));
    Seconds(TimerSystem::LOADING_SECONDS / 2.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Shown("StartScene"));
    EXPECT_TRUE(Shown("GdprPopup"));
    EXPECT_TRUE(game->GetBool(Constant::GDPR_SHOWED, false));

    // Closed without an answer: the question is still not asked again.
    Launch();
    EXPECT_TRUE(Shown("StartScene")) << "every launch opens on the loading screen";
    Seconds(TimerSystem::LOADING_SECONDS);
    EXPECT_FALSE(Shown("StartScene"));
    EXPECT_FALSE(Shown("GdprPopup"));
}

TEST_F(StartupSequenceTest, ConsentAnswersAreStoredAndPassedToTheAdverts) {
    const struct {
        const char* button;
        bool consent;
    } cases[] = {{"GdprPopup/btnAccept", true}, {"GdprPopup/btnDeny", false}};
    for (const auto& c : cases) {
        // The question is asked once per installation, so the mark is removed to bring the popup
        // back for the second button.
        game->DeleteKey(Constant::GDPR_SHOWED);
        Launch();
        Seconds(TimerSystem::LOADING_SECONDS);
        ASSERT_TRUE(world->parts.canvas->Press(c.button)) << c.button;
        EXPECT_FALSE(Shown("GdprPopup")) << c.button;
        EXPECT_TRUE(game->HasKey(Constant::CONSENT_SETUP));
        // The default is the opposite of the expected answer, so a value that was not stored
        // cannot pass: for Accept the default is false and true is expected.
        EXPECT_EQ(game->GetBool(Constant::CONSENT_SETUP, !c.consent), c.consent) << c.button;
        EXPECT_EQ(SDKZPManager::IsConsent(), c.consent) << c.button;
    }
}

TEST_F(StartupSequenceTest, PolicyButtonOpensThePrivacyPageAndKeepsTheQuestion) {
    // With launchBrowser off no real browser opens, and the test reads the requested address from
    // openedUrls.
    DeviceServices browser({.allowedHosts = {"morvane.zeph.games"}, .launchBrowser = false});
    Launch();
    Seconds(TimerSystem::LOADING_SECONDS);
    ASSERT_TRUE(world->parts.canvas->Press("GdprPopup/btnPolicy"));
    ASSERT_EQ(browser.openedUrls().size(), 1u);
    EXPECT_EQ(browser.openedUrls()[0], "https://morvane.zeph.games/privacy");
    EXPECT_TRUE(Shown("GdprPopup"));
}

TEST_F(StartupSequenceTest, LogsTheLoginDayOfTheProfile) {
    DataPlayer stored;
    // Two days are already received, so this launch counts as day 3, the number that ends the
    // event's name.
    stored.dailyLoginReceived[0] = true;
    stored.dailyLoginReceived[1] = true;
    game->SetString(Constant::PLAYER_DATA(), ToJson(stored).dump());
    // The saved profile and the bridge both have to be in place before the first frames, which
    // read the one and log through the other.
    NewLaunch();
    StartBridge();
    world->Launch();
    std::ifstream events(dir / SDKZPManager::ANALYTICS_FILE);
    std::string text((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"event\":\"player_login_day_3\""), std::string::npos) << text;
}

TEST_F(StartupSequenceTest, AppOpenAdvertShowsOnceAfterTheLoadingScreenAndDismissesItself) {
    // Fixes the answer to the reachability check, so the result does not depend on the network of
    // the machine.
    device.SetReachableOverride(true);
    NewLaunch();
    StartBridge();
    world->Launch();
    Seconds(TimerSystem::LOADING_SECONDS);
    AdNetwork& network = sdk->network();
    ASSERT_TRUE(network.IsShowing());
    EXPECT_EQ(network.showingPlacement(), AppOpenAdManager::PLACEMENT);
    EXPECT_FALSE(sdk->appOpenAd().ShowAdIfAvailable()) << "one app-open advert per launch";

    // The advert lasts these 2 seconds and closes without a press.
    Seconds(INTERSTITIAL_SECONDS);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_FALSE(sdk->adsManager().IsShowingAdInter());
    // A load takes 0.1 seconds in these settings, so 0.3 leaves enough time for the refill after
    // the advert has closed.
    Seconds(0.3f);
    EXPECT_TRUE(network.IsReady(AdFormat::Interstitial)) << "the interstitial stock is refilled";
}

}  // namespace
