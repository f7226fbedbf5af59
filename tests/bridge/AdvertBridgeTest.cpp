/*
 * Runs the advert bridge against a simulated ad network and checks what the game gets back: a
 * status at once and a callback later. A test chooses network timings and, where needed, writes a
 * remote configuration file, starts the SDK manager, then advances engine frames so that
 * initialisation, loading and playback move on. A rewarded video normally pays after it is closed,
 * if its completion arrives within a configured wait, while an interstitial calls back on closing.
 * The fixture counts both callbacks, and the event files are read back as JSON lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/DemoAds.h"
#include "bridge/ISMediationController.h"
#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "platform/DebugCustom.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Time.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* PLACEMENT = "rewarded_video_Revive";

// Initialisation and loading take 0.1 seconds apiece, so half a second of frames makes adverts
// ready. The video lasts 5 seconds, so a test that watches for 5.5 sees its end.
AdNetworkSettings FastNetwork() {
    AdNetworkSettings settings;
    settings.initSeconds = 0.1f;
    settings.loadSeconds = 0.1f;
    settings.videoSeconds = 5.0f;
    settings.interstitialSeconds = 2.0f;
    return settings;
}

class AdvertBridgeTest : public ::testing::Test {
protected:
    AdvertBridgeTest() {
        // Pins reachability so that results do not depend on the network of the machine running
        // the tests.
        device.SetReachableOverride(true);
        std::filesystem::create_directories(dir);
    }
    ~AdvertBridgeTest() override {
        // The bridge goes first, since its files lie in the directory that is removed next.
        sdk.reset();
        std::filesystem::remove_all(dir);
    }

    static std::filesystem::path TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would turn the name into nested
        // directories. The process id below keeps tests run in parallel processes apart.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() /
               ("morvane_bridge_" + std::to_string(getpid()) + "_" + name);
    }

    // Configuration files and device state that must hold from the beginning have to be set before
    // this call. No frame runs here, so nothing has loaded when it returns; StartReady adds the
    // frames for that.
    void Start(AdNetworkSettings network = FastNetwork(), bool testNoAds = false, bool demo = false) {
        SDKZPManager::Settings settings;
        settings.useDemoAds = demo;
        settings.dataDirectory = dir;
        settings.network = network;
        settings.isTestNoAds = testNoAds;
        sdk = std::make_unique<SDKZPManager>(settings);
    }
    void StartReady(AdNetworkSettings network = FastNetwork()) {
        Start(network);
        Run(0.5f);
    }
    void WaitAdsSeconds(int seconds) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test goes on to start the bridge.
        std::ofstream(dir / SDKZPManager::REMOTE_CONFIG_FILE)
            << nlohmann::json{{"time_wait_ads", seconds}}.dump();
    }
    void Run(float seconds) {
        // Rounds because 1/60 has no exact binary form: 0.5 / DT has to give 30 frames, and
        // truncation could give 29.
        int frames = static_cast<int>(std::lround(seconds / DT));
        for (int i = 0; i < frames; ++i) engine.Frame(DT);
    }
    AdStatus ShowVideo() {
        return ads().ShowRewardedAdsStatus([this] { ++rewards; }, PLACEMENT, true);
    }
    AdStatus ShowInter() {
        return ads().ShowInterAdsStatus([this] { ++closes; }, std::string(Constant::INTERSTITIAL_SHOW), true);
    }
    // Watches the video for the given time, then presses the close button.
    void WatchAndClose(float seconds) {
        // A failed assertion leaves this helper but not the calling test, which then goes on with
        // its own checks.
        ASSERT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
        Run(seconds);
        sdk->network().Close();
    }
    // An absent file yields an empty list, while a line that is not valid JSON throws and fails
    // the test.
    std::vector<nlohmann::json> Lines(const char* file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static bool HasEvent(const std::vector<nlohmann::json>& lines, const std::string& event) {
        for (const auto& line : lines) {
            if (line.value("event", "") == event) return true;
        }
        return false;
    }
    AdsManager& ads() { return sdk->adsManager(); }
    // Refers to the running network's own settings, so a test can switch a failure on or off
    // midway. It needs a started bridge.
    AdNetworkSettings& net() { return sdk->network().settings(); }

    // Declaration order matters: the engine and the device are built before the bridge and outlive
    // it, and dir has its value before the constructor body creates the directory.
    Engine engine;
    DeviceServices device;
    std::filesystem::path dir = TempDir();
    std::unique_ptr<SDKZPManager> sdk;
    int rewards = 0;
    int closes = 0;
};

// Two separate ways to turn adverts off; the parameter sets below use one at a time, so either has
// to be enough.
struct NoAdsSwitch {
    bool testNoAds;
    bool tester;
};

class AdvertBridgeNoAdsTest : public AdvertBridgeTest, public ::testing::WithParamInterface<NoAdsSwitch> {};

TEST_P(AdvertBridgeNoAdsTest, EveryRequestSucceedsAtOnceWithoutAnAdvert) {
    Constant::SetTesterTovik(GetParam().tester);
    Start(FastNetwork(), GetParam().testNoAds);
    // Offline and without a single frame run, no advert can have loaded, so a success has to come
    // from the switch. A null callback must be accepted as well.
    device.SetOffline(true);

    EXPECT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ShowInter(), AdStatus::ShowInterstitial);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ads().ShowRewardedAdsStatus(nullptr, PLACEMENT, true), AdStatus::ShowVideoReward);
    EXPECT_FALSE(sdk->network().IsShowing());
    ads().ActiveBanner(true);
    EXPECT_FALSE(ads().IsBannerShowing());
}

INSTANTIATE_TEST_SUITE_P(Switches, AdvertBridgeNoAdsTest,
                         ::testing::Values(NoAdsSwitch{true, false}, NoAdsSwitch{false, true}));

TEST_F(AdvertBridgeTest, OfflineRequestsAnswerNoInternetAndCallNothing) {
    StartReady();
    device.SetOffline(true);

    EXPECT_EQ(ShowVideo(), AdStatus::NoInternet);
    EXPECT_EQ(ShowInter(), AdStatus::NoInternet);
    // The network goes offline before the device comes back, so this half shows that an
    // unreachable network is enough for NoInternet. The 20 seconds that follow outlast the default
    // wait of 15 and leave room for a stray callback to appear.
    net().offline = true;
    device.SetOffline(false);
    EXPECT_EQ(ShowVideo(), AdStatus::NoInternet);
    Run(20.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(ads().IsShowingAdReward());
    EXPECT_FALSE(ads().IsShowingAdInter());
}

TEST_F(AdvertBridgeTest, InitialisationRetriesEveryTwoSecondsUntilOnline) {
    device.SetOffline(true);
    Start();
    // Attempts at 0, 2 and 4 seconds fail. The device is online from 5, yet at 5.5 nothing has
    // started. The attempt at 6 succeeds, and by 6.5 both adverts have loaded.
    Run(5.0f);
    EXPECT_FALSE(sdk->mediation()->isInited());
    EXPECT_FALSE(sdk->network().initialised());

    device.SetOffline(false);
    Run(0.5f);
    EXPECT_FALSE(sdk->mediation()->isInited()) << "the next test comes two seconds after the last";
    Run(1.0f);
    EXPECT_TRUE(sdk->mediation()->isInited());
    EXPECT_TRUE(sdk->network().IsReady(AdFormat::Rewarded));
    EXPECT_TRUE(sdk->network().IsReady(AdFormat::Interstitial));
    EXPECT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
}

TEST_F(AdvertBridgeTest, NoFillAnswersNoVideoAndReloadsOnceASecondAfterEachFailure) {
    AdNetworkSettings network = FastNetwork();
    network.noFill = true;
    Start(network);
    Run(0.5f);
    EXPECT_EQ(ShowVideo(), AdStatus::NoVideo);
    EXPECT_EQ(ShowInter(), AdStatus::NoVideo);
    // The first load fails at about 0.2 seconds. A retry comes one second after a failure and
    // takes 0.1 to fail again, which puts the requests near 1.2, 2.3 and 3.4. The checks at 0.5,
    // 1.7, 2.8 and 3.9 fall between them, so a doubled retry, or one set off by the refused shows,
    // would break the count.
    EXPECT_EQ(sdk->network().loadRequests(AdFormat::Interstitial), 1);
    Run(1.2f);
    EXPECT_EQ(sdk->network().loadRequests(AdFormat::Interstitial), 2);
    Run(1.1f);
    EXPECT_EQ(sdk->network().loadRequests(AdFormat::Interstitial), 3);
    Run(1.1f);
    EXPECT_EQ(sdk->network().loadRequests(AdFormat::Interstitial), 4);

    // The next request, near 4.5 seconds, is filled in time for the check at 5.1.
    net().noFill = false;
    Run(1.2f);
    EXPECT_EQ(ShowInter(), AdStatus::ShowInterstitial);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertBridgeTest, WatchedVideoGrantsAfterTheCloseEvenWhileTheGameIsPaused) {
    StartReady();
    // At time scale 0 scaled time stands still, so both the video's clock and the wait for its
    // completion have to run on unscaled time.
    Time::SetTimeScale(0.0f);
    ASSERT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
    EXPECT_TRUE(ads().IsShowingAdReward());
    EXPECT_TRUE(sdk->network().IsShowing());
    EXPECT_EQ(sdk->network().showingPlacement(), PLACEMENT);
    Run(2.0f);
    EXPECT_NEAR(sdk->network().secondsLeft(), 3.0f, 0.05f);
    Run(3.1f);
    EXPECT_EQ(rewards, 0) << "granted only once the advert is closed";
    sdk->network().Close();
    Run(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads().IsShowingAdReward());
    // Longer than the default wait, so a second grant would have time to show up.
    Run(20.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(sdk->network().IsReady(AdFormat::Rewarded)) << "the next video loads after the close";
}

// Times are in seconds. A waitSeconds of 0 writes no configuration, which leaves the default wait
// of 15, and a negative rewardDelay stands for a completion that does not come.
struct RewardCase {
    const char* name;
    int waitSeconds;
    float rewardDelay;
    float watchSeconds;
    float afterClose;
    int rewards;
};

class AdvertBridgeRewardWaitTest : public AdvertBridgeTest,
                                   public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdvertBridgeRewardWaitTest, GrantsOnlyWhenTheCompletionArrivesWithinTheWait) {
    const RewardCase& c = GetParam();
    if (c.waitSeconds > 0) WaitAdsSeconds(c.waitSeconds);
    AdNetworkSettings network = FastNetwork();
    network.rewardDelaySeconds = c.rewardDelay;
    StartReady(network);
    WatchAndClose(c.watchSeconds);
    Run(c.afterClose);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(ads().IsShowingAdReward());
}

// A completion delayed by 3 seconds fits into the default wait but not into a wait of 2. Closing
// after 1 of 5 seconds brings no completion. Ten seconds open without one pays nothing even 16
// seconds later, past the wait of 15, whereas 28.5 seconds open is accepted as watched without any
// completion.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertBridgeRewardWaitTest,
    ::testing::Values(RewardCase{"CompletionThreeSecondsAfterClose", 0, 3.0f, 5.5f, 4.0f, 1},
                      RewardCase{"CompletionAfterTheWaitEnds", 2, 3.0f, 5.5f, 5.0f, 0},
                      RewardCase{"ClosedEarly", 3, 0.0f, 1.0f, 4.0f, 0},
                      RewardCase{"NeverCompletedClosedAfterTenSeconds", 0, -1.0f, 10.0f, 16.0f, 0},
                      RewardCase{"OpenTwentyEightSecondsCountsAsWatched", 0, -1.0f, 28.5f, 1.0f, 1}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(AdvertBridgeTest, WaitGivenUpLeavesTheFlagDownOnlyAfterItsTries) {
    WaitAdsSeconds(3);
    StartReady();
    // Closed after 1 second, with a wait of 3: two seconds after the close the flag is still up,
    // and four seconds after it the flag is down.
    WatchAndClose(1.0f);
    Run(2.0f);
    EXPECT_TRUE(ads().IsShowingAdReward()) << "still waiting for a completion";
    Run(2.0f);
    EXPECT_FALSE(ads().IsShowingAdReward());
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertBridgeTest, AVideoClosedEarlyLeavesTheScreenAtOnceAndTheNextOneOutlastsItsWait) {
    WaitAdsSeconds(3);
    StartReady();
    WatchAndClose(1.0f);
    Run(0.5f);
    EXPECT_FALSE(ads().IsAdRewardOnScreen());
    EXPECT_TRUE(ads().IsShowingAdReward()) << "a late completion is still awaited";

    // Counted from the first video's start, its close comes at 1 second and its wait ends at 4.
    // The second video starts at 1.5, so the checks after the next run, at 4.5, fall past that end
    // with 2 seconds of the second video still to play. An old wait that cleared the flags for the
    // new video would show here.
    ASSERT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
    EXPECT_TRUE(ads().IsAdRewardOnScreen());
    Run(3.0f);
    EXPECT_TRUE(ads().IsShowingAdReward()) << "the first video's wait has ended, not this video";
    EXPECT_TRUE(ads().IsAdRewardOnScreen());
    Run(2.5f);
    sdk->network().Close();
    Run(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads().IsShowingAdReward());
    EXPECT_FALSE(ads().IsAdRewardOnScreen());
}

TEST_F(AdvertBridgeTest, EarlierVideosResultDoesNotPayForAnUnwatchedOne) {
    StartReady();
    WatchAndClose(5.5f);
    Run(0.5f);
    ASSERT_EQ(rewards, 1);
    ASSERT_EQ(sdk->mediation()->showResult(), ShowAdsResult::Finished);

    // The mediation still holds Finished from the first video. Reading that leftover result would
    // pay for this half-second view, so a new show has to start from a fresh one.
    WatchAndClose(0.5f);
    Run(16.0f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertBridgeTest, FailedShowMarksFailedAndGrantsNothing) {
    StartReady();
    net().failShow = true;
    // The status says that a show was attempted, not that it worked. The failure appears in
    // showResult and in the lowered flag, both before a frame has run.
    EXPECT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
    EXPECT_EQ(sdk->mediation()->showResult(), ShowAdsResult::Failed);
    EXPECT_FALSE(ads().IsShowingAdReward());
    EXPECT_FALSE(sdk->network().IsShowing());
    Run(30.0f);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertBridgeTest, ThrowingRewardCallbackStaysInsideTheBridge) {
    StartReady();
    int calls = 0;
    ads().ShowRewardedAdsStatus(
        [&calls] {
            ++calls;
            throw std::runtime_error("reward screen gone");
        },
        PLACEMENT, false);
    // The exception must not escape from engine.Frame, where it would end the test. The flag has
    // to come down all the same, and the three seconds after the close would reveal a repeated
    // call.
    Run(5.5f);
    sdk->network().Close();
    Run(3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ads().IsShowingAdReward());
}

TEST_F(AdvertBridgeTest, InterstitialCallsItsCloseCallbackOnceAndLoadsTheNext) {
    StartReady();
    ASSERT_EQ(ShowInter(), AdStatus::ShowInterstitial);
    EXPECT_TRUE(ads().IsShowingAdInter());
    EXPECT_FALSE(sdk->network().IsReady(AdFormat::Interstitial));
    sdk->network().Click();
    Run(2.1f);
    EXPECT_EQ(closes, 0);
    sdk->network().Close();
    // No frame runs between Close and this check, so the callback has to be made inside Close
    // itself.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads().IsShowingAdInter());
    // With nothing showing, a further Close must not call back again.
    sdk->network().Close();
    Run(0.3f);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sdk->network().IsReady(AdFormat::Interstitial));

    auto attribution = Lines(SDKZPManager::ATTRIBUTION_FILE);
    EXPECT_TRUE(HasEvent(attribution, "event_interstitial_ad_clicked"));
    EXPECT_TRUE(HasEvent(attribution, "event_interstitial_ad_impression"));
}

TEST_F(AdvertBridgeTest, FailedInterstitialNeverCallsItsCloseCallback) {
    StartReady();
    net().failShow = true;
    // The status is the same as for a successful show. Game code that continues from the close
    // callback is not resumed in this case.
    EXPECT_EQ(ShowInter(), AdStatus::ShowInterstitial);
    EXPECT_FALSE(ads().IsShowingAdInter());
    Run(5.0f);
    EXPECT_EQ(closes, 0);
}

TEST_F(AdvertBridgeTest, ShowsAndImpressionsAreWrittenAsAnalyticsLines) {
    StartReady();
    WatchAndClose(5.5f);
    Run(0.5f);
    ShowInter();

    auto lines = Lines(SDKZPManager::ANALYTICS_FILE);
    ASSERT_TRUE(HasEvent(lines, "ads_reward_show"));
    ASSERT_TRUE(HasEvent(lines, "ads_inter_show"));
    std::vector<std::string> formats;
    for (const auto& line : lines) {
        EXPECT_EQ(line["service"], "analytics");
        if (line["event"] == "ads_reward_show") {
            EXPECT_EQ(line["params"]["placement"], PLACEMENT);
        }
        if (line["event"] != "ad_impression") continue;
        // Impressions are recorded in file order, and the comparison of the whole list afterwards
        // checks the order as well as that neither advert was counted twice.
        formats.push_back(line["params"]["ad_format"]);
        EXPECT_EQ(line["params"]["device_id"], sdk->attribution().deviceId());
        EXPECT_EQ(line["params"]["app_id"], Constant::PACKAGE_ID);
        EXPECT_EQ(line["params"]["ad_network"], AdNetwork::NETWORK_NAME);
    }
    EXPECT_EQ(formats, (std::vector<std::string>{"rewarded_video", "interstitial"}));
    EXPECT_FALSE(sdk->analytics().instanceId().empty());
}

TEST_F(AdvertBridgeTest, UnwritableDataDirectoryLeavesAnalyticsOffWithoutStoppingAdverts) {
    // A plain file at the directory's path makes it impossible to create files below it even for a
    // privileged user, whom permission bits would not stop. The fixture's remove_all clears the
    // file too.
    std::filesystem::remove_all(dir);
    std::ofstream(dir) << "a file where the folder should be";
    StartReady();
    EXPECT_FALSE(sdk->analytics().ready());
    EXPECT_FALSE(sdk->attribution().ready());
    WatchAndClose(5.5f);
    Run(0.5f);
    EXPECT_EQ(rewards, 1);
}

// Reads the wait with the mediation controller's own key, default and limits, so the tests follow
// along if those constants change.
int WaitFromConfig(const RemoteConfig& config) {
    return config.GetInt(ISMediationController::TIME_WAIT_ADS_KEY,
                         ISMediationController::DEFAULT_TIME_WAIT_ADS,
                         ISMediationController::MIN_TIME_WAIT_ADS, ISMediationController::MAX_TIME_WAIT_ADS);
}

TEST_F(AdvertBridgeTest, RemoteConfigFallsBackToDefaults) {
    Start();
    RemoteConfig& config = sdk->remoteConfig();
    EXPECT_FALSE(config.fetched());
    EXPECT_EQ(WaitFromConfig(config), 15);

    // A quoted number is valid JSON but not an integer, so the default holds although the fetch
    // succeeds. The broken file further down fails the fetch and leaves the last good value, 7, in
    // force.
    std::ofstream(config.path()) << R"({"time_wait_ads": "7"})";
    EXPECT_TRUE(config.Fetch());
    EXPECT_EQ(WaitFromConfig(config), 15);
    std::ofstream(config.path()) << R"({"time_wait_ads": 7})";
    EXPECT_TRUE(config.Fetch());
    EXPECT_EQ(WaitFromConfig(config), 7);
    std::ofstream(config.path()) << "{broken";
    EXPECT_FALSE(config.Fetch());
    EXPECT_EQ(WaitFromConfig(config), 7);
}

// A wait of zero seconds or less would make every rewarded video pay nothing; a value beyond int would
// wrap round to one of those.
class AdvertBridgeBadWaitTest : public AdvertBridgeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdvertBridgeBadWaitTest, IsRefusedLoggedAndTheDefaultWaitStillPays) {
    // The parameter goes in without quotes, so true, null and 2.5 keep their own JSON types.
    std::ofstream(dir / SDKZPManager::REMOTE_CONFIG_FILE) << R"({"time_wait_ads": )" << GetParam() << "}";
    std::vector<std::string> logged;
    // Installed before the start, so that a refusal logged during it is caught. The sink refers to
    // a local vector and has to be replaced before that goes out of scope.
    DebugCustom::Sink previous = DebugCustom::SetSink(
        [&logged](DebugCustom::Level, std::string_view line) { logged.emplace_back(line); });
    AdNetworkSettings network = FastNetwork();
    network.rewardDelaySeconds = 3.0f;
    StartReady(network);
    EXPECT_EQ(WaitFromConfig(sdk->remoteConfig()), ISMediationController::DEFAULT_TIME_WAIT_ADS);
    WatchAndClose(5.5f);
    Run(4.0f);
    DebugCustom::SetSink(previous);
    EXPECT_EQ(rewards, 1);
    bool named = false;
    for (const std::string& line : logged) named = named || line.find("time_wait_ads") != std::string::npos;
    if (DebugCustom::ACTIVE) {
        EXPECT_TRUE(named) << "the refusal names the key";
    }
}

// Cut to 32 bits, 4294967296 would become 0 and -4294967295 would become 1. The latter looks like
// a valid wait but would be over before the completion, which the test delays by 3 seconds.
INSTANTIATE_TEST_SUITE_P(Values, AdvertBridgeBadWaitTest,
                         ::testing::Values("0", "-5", "601", "4294967296", "-4294967295", "2.5", "true",
                                           "null"));

TEST_F(AdvertBridgeTest, ConsentFlagsPersistAndReachTheNetwork) {
    EXPECT_FALSE(SDKZPManager::GetShownUIConsent());
    EXPECT_FALSE(SDKZPManager::IsConsent()) << "never assumed before the player answers";
    int asked = 0;
    // While the consent screen has not been shown the callback runs, and a null one is tolerated.
    // Once the shown flag is stored the question is not put again, so asked stays at 1.
    SDKZPManager::CheckShowUIConsent([&asked] { ++asked; });
    SDKZPManager::CheckShowUIConsent(nullptr);
    EXPECT_EQ(asked, 1);
    SDKZPManager::SetShownUIConsent(true);
    SDKZPManager::CheckShowUIConsent([&asked] { ++asked; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine.adsPrefs().GetInt("shown_consent" + std::string(Constant::PACKAGE_ID), 0), 1);

    // Stored before the bridge exists, so the network has to pick the answer up from the saved
    // preference when it starts.
    SDKZPManager::SetConsent(false);
    StartReady();
    EXPECT_FALSE(sdk->network().consent());
    EXPECT_EQ(sdk->network().userId(), sdk->attribution().deviceId());
}

TEST_F(AdvertBridgeTest, BannerShowsOnceLoadedHidesAndRetriesFailedLoads) {
    AdNetworkSettings network = FastNetwork();
    network.noFill = true;
    StartReady(network);
    // The request is made while no banner can load. It has to be remembered, because the banner is
    // expected to appear after a filled retry without a second ActiveBanner call.
    ads().ActiveBanner(true);
    Run(0.5f);
    EXPECT_FALSE(sdk->network().bannerVisible());
    int requests = sdk->network().loadRequests(AdFormat::Banner);
    net().noFill = false;
    Run(1.2f);
    EXPECT_GT(sdk->network().loadRequests(AdFormat::Banner), requests);
    EXPECT_TRUE(sdk->mediation()->isBannerLoaded());
    EXPECT_TRUE(sdk->network().bannerVisible());
    ads().ActiveBanner(false);
    EXPECT_FALSE(sdk->network().bannerVisible());
    EXPECT_FALSE(ads().IsBannerShowing());
}

TEST_F(AdvertBridgeTest, DemoAdsServeAtOnceAndLogWhatCameBack) {
    std::vector<std::string> logged;
    // Puts the old sink back on leaving the scope, including the early return of a failed ASSERT.
    // restore is declared after logged and so is destroyed first, which keeps the sink from
    // outliving the vector it writes to.
    struct SinkRestore {
        DebugCustom::Sink previous;
        ~SinkRestore() { DebugCustom::SetSink(previous); }
    } restore{DebugCustom::SetSink(
        [&logged](DebugCustom::Level, std::string_view line) { logged.emplace_back(line); })};
    Start(FastNetwork(), false, true);
    auto* demo = dynamic_cast<DemoAds*>(ads().Ads());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(sdk->mediation(), nullptr);

    // No frame has run since the start: the demo calls back inside the request and needs no
    // loading time.
    EXPECT_EQ(ShowVideo(), AdStatus::ShowVideoReward);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ShowInter(), AdStatus::ShowInterstitial);
    EXPECT_EQ(closes, 1);
    demo->OnClickVideo();
    demo->OnClickInterstitial();
    demo->OnClickBanner(true);
    EXPECT_TRUE(demo->bannerVisible());
    demo->OnClickBanner(false);
    EXPECT_FALSE(demo->bannerVisible());
    if (DebugCustom::ACTIVE) {
        // Compares the complete log, so an extra line from the start or from the requests above
        // would fail too.
        EXPECT_EQ(logged, (std::vector<std::string>{"AdsReward", "Close Ads"}));
    }
}

}  // namespace
