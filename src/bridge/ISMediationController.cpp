/*
 * Turns the game's advert requests into network calls and the network's events back into
 * callbacks. Setup polls until the device is online, installs the two handlers, initialises the
 * network and then loads the configured kinds. A show call stores its callback and raises a
 * showing flag on the owner; later events, filtered by kind, clear that flag and decide whether
 * the callback runs. Rewarded videos take one more step, since closing starts a routine that polls
 * the shared result before it pays.
 */
#include "bridge/ISMediationController.h"

#include <exception>
#include <utility>

#include "bridge/AdsManager.h"
#include "bridge/AnalyticsManager.h"
#include "bridge/AttributionManager.h"
#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "platform/AdNetwork.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/RemoteConfig.h"
#include "platform/Scheduler.h"

namespace {

Scheduler& Steps() {
    return Engine::Instance()->scheduler();
}

// Derives the format from the unit's name. Whatever is neither "rewarded_video" nor "banner" is
// booked as "interstitial", the empty name included.
const char* AdFormatOfUnit(const std::string& adUnit) {
    if (adUnit == "rewarded_video") return "rewarded_video";
    if (adUnit == "banner") return "banner";
    return "interstitial";
}

}  // namespace

ISMediationController::ISMediationController(AdsManager& owner, Services services, TypeAds typeAdsUse)
    : owner_(owner), services_(services), typeAdsUse_(typeAdsUse) {}

ISMediationController::~ISMediationController() {
    Steps().StopRoutine(ieInit_);
    Steps().StopRoutine(ieReward_);
    ieFinishAds_.Dispose();
    interReload_.Dispose();
    bannerReload_.Dispose();
    // Both handlers capture this controller, so they are detached before it goes; an event
    // delivered later would reach a destroyed object.
    services_.network.SetEventHandler(nullptr);
    services_.network.SetImpressionHandler(nullptr);
}

void ISMediationController::InitInfo() {
    // A repeated call does nothing, both while the routine still polls for a connection and after
    // setup has begun.
    if (isInited_ || Steps().IsRunning(ieInit_)) return;
    ieInit_ = Steps().StartRoutine(InitRoutine());
}

Routine ISMediationController::InitRoutine() {
    while (!isInited_) {
        if (!services_.network.IsReachable()) {
            co_await Wait(OFFLINE_RETRY_SECONDS);
            continue;
        }
        // The flag marks that setup has started, not that the network is ready; readiness comes
        // later, through OnServiceInitialised.
        isInited_ = true;
        SetUpService();
    }
}

void ISMediationController::SetUpService() {
    // Handlers go in before Init, so that events raised during initialisation already have a
    // receiver.
    services_.network.SetEventHandler(
        [this](AdFormat format, AdEvent event) { OnNetworkEvent(format, event); });
    services_.network.SetImpressionHandler(
        [this](const AdImpression& impression) { OnImpression(impression); });
    if (isShowDebugAdapter_) DebugCustom::Log("Advert adapter debugging and integration check on");
    // The device id and the consent flag are read once, at this moment, and handed over with the
    // initialisation.
    services_.network.Init(services_.attribution.deviceId(), SDKZPManager::IsConsent(),
                           [this] { OnServiceInitialised(); });
}

// Starts the first load of each kind in the set. Kinds are tested bit by bit: Inter | Banner is 3,
// and 3 & 4 is 0, so no rewarded video is loaded. Inter_Reward is a bit of its own (8) and on its
// own loads nothing.
void ISMediationController::OnServiceInitialised() {
    if (HasType(typeAdsUse_, TypeAds::Banner)) services_.network.Load(AdFormat::Banner);
    if (HasType(typeAdsUse_, TypeAds::Inter)) services_.network.Load(AdFormat::Interstitial);
    if (HasType(typeAdsUse_, TypeAds::Reward)) services_.network.Load(AdFormat::Rewarded);
}

// The status is dropped here; a caller that must know whether the advert was shown uses
// ShowInterAdsStatus.
void ISMediationController::ShowInterstitial(const std::string& placement, Action callback) {
    ShowInterAdsStatus(std::move(callback), placement, true);
}

void ISMediationController::ShowVideo(const std::string& placement, Action callback) {
    ShowRewardedAdsStatus(std::move(callback), placement, true);
}

AdStatus ISMediationController::ShowRewardedAdsStatus(Action actionReward, const std::string& placement,
                                                      bool autoLog) {
    // Test mode pays at once, before the connection check, so it also works offline. The callback
    // runs before this call returns, and no showing flag is touched.
    if (owner_.IsTestNoAds()) {
        if (actionReward) actionReward();
        return AdStatus::ShowVideoReward;
    }
    if (!services_.network.IsReachable()) return AdStatus::NoInternet;
    actionReward_ = std::move(actionReward);
    if (!services_.network.IsReady(AdFormat::Rewarded)) return AdStatus::NoVideo;
    // The two flags end at different times. The on-screen flag falls as soon as the video closes,
    // while the showing flag also covers the wait for the result that follows.
    owner_.SetShowingAdReward(true);
    owner_.SetAdRewardOnScreen(true);
    // The wait after an earlier video would otherwise end this one's showing state mid-video.
    Steps().StopRoutine(ieReward_);
    // A result left by an earlier video would otherwise grant this one's reward unwatched.
    showResult_ = ShowAdsResult::Skipped;
    // If the earlier video's wait was stopped before its first step, its fallback timer is still
    // armed and would mark this video finished too early.
    ieFinishAds_.Dispose();
    // Counts in real time. A video closed after 10 seconds has the timer cancelled by RewardWait
    // and needs an event to pay; one closed after 30 seconds was already marked finished at 28.
    ieFinishAds_ = Steps().After(
        FINISH_FALLBACK_SECONDS, [this] { showResult_ = ShowAdsResult::Finished; }, TimeMode::Real);
    if (autoLog) services_.analytics.LogEvent("ads_reward_show", {{"placement", placement}});
    services_.network.Show(AdFormat::Rewarded, placement);
    return AdStatus::ShowVideoReward;
}

AdStatus ISMediationController::ShowInterAdsStatus(Action actionClose, const std::string& placement,
                                                   bool autoLog) {
    if (owner_.IsTestNoAds()) {
        if (actionClose) actionClose();
        return AdStatus::ShowInterstitial;
    }
    if (!services_.network.IsReachable()) return AdStatus::NoInternet;
    // NoVideo also stands for an interstitial that is not ready. Returning here leaves a
    // previously stored close callback untouched.
    if (!services_.network.IsReady(AdFormat::Interstitial)) return AdStatus::NoVideo;
    // The flag and the callback are in place before Show, so a close or failure reported during
    // that call finds them.
    owner_.SetShowingAdInter(true);
    actionCloseInter_ = std::move(actionClose);
    if (autoLog) services_.analytics.LogEvent("ads_inter_show", {{"placement", placement}});
    services_.network.Show(AdFormat::Interstitial, placement);
    return AdStatus::ShowInterstitial;
}

void ISMediationController::ActiveBanner(bool active) {
    // The wish is remembered because the load may finish later; the Loaded event then shows the
    // banner only if it is still wanted.
    wantsBanner_ = active;
    if (!active) {
        services_.network.HideBanner();
    } else if (isBannerLoaded_) {
        services_.network.ShowBanner();
    } else {
        services_.network.Load(AdFormat::Banner);
    }
}

// Drops events of kinds that are not in the configured set, so the handlers below see only kinds
// in use.
void ISMediationController::OnNetworkEvent(AdFormat format, AdEvent event) {
    switch (format) {
        case AdFormat::Rewarded:
            if (HasType(typeAdsUse_, TypeAds::Reward)) OnRewardedEvent(event);
            break;
        case AdFormat::Interstitial:
            if (HasType(typeAdsUse_, TypeAds::Inter)) OnInterstitialEvent(event);
            break;
        case AdFormat::Banner:
            if (HasType(typeAdsUse_, TypeAds::Banner)) OnBannerEvent(event);
            break;
    }
}

void ISMediationController::OnRewardedEvent(AdEvent event) {
    switch (event) {
        // Either event is enough to count as watched. Nothing is paid yet: the reward waits for
        // Closed, so its callback does not run under a video still on screen.
        case AdEvent::Rewarded:
        case AdEvent::Ended:
            showResult_ = ShowAdsResult::Finished;
            break;
        case AdEvent::ShowFailed:
            showResult_ = ShowAdsResult::Failed;
            owner_.SetShowingAdReward(false);
            owner_.SetAdRewardOnScreen(false);
            break;
        case AdEvent::Closed:
            owner_.SetAdRewardOnScreen(false);
            StartRewardWait();
            break;
        default:
            break;
    }
}

void ISMediationController::StartRewardWait() {
    Steps().StopRoutine(ieReward_);
    int tries = services_.remoteConfig.GetInt(TIME_WAIT_ADS_KEY, DEFAULT_TIME_WAIT_ADS, MIN_TIME_WAIT_ADS,
                                              MAX_TIME_WAIT_ADS);
    ieReward_ = Steps().StartRoutine(RewardWait(tries));
}

// Polls the result once per real second. With 15 tries it checks right away and then after 1 to 14
// seconds; if none finds Finished, the showing flag falls after the fifteenth second and no reward
// is paid.
Routine ISMediationController::RewardWait(int tries) {
    co_await NextFrame();
    // From here only a network event can turn the result to Finished; a timer left armed could
    // fire during the wait and pay for a video closed early.
    ieFinishAds_.Dispose();
    for (int i = 0; i < tries; ++i) {
        if (showResult_ == ShowAdsResult::Finished) {
            GrantReward();
            co_return;
        }
        co_await WaitReal(1.0f);
    }
    owner_.SetShowingAdReward(false);
}

void ISMediationController::GrantReward() {
    // The callback leaves the member before it runs, so it cannot be paid twice, and a callback
    // that requests another video can store a new one without losing it.
    Action reward = std::move(actionReward_);
    actionReward_ = nullptr;
    owner_.SetShowingAdReward(false);
    if (!reward) return;
    // An exception from the game's callback is logged here rather than passed on into the routine
    // that called it.
    try {
        reward();
    } catch (const std::exception& error) {
        DebugCustom::LogError(std::string("Reward callback failed: ") + error.what());
    } catch (...) {
        DebugCustom::LogError("Reward callback failed");
    }
}

void ISMediationController::OnInterstitialEvent(AdEvent event) {
    switch (event) {
        case AdEvent::Closed: {
            // The next interstitial is requested and the showing flag cleared before the callback
            // runs, so the callback already sees the advert as over.
            services_.network.Load(AdFormat::Interstitial);
            owner_.SetShowingAdInter(false);
            Action close = std::move(actionCloseInter_);
            actionCloseInter_ = nullptr;
            if (close) close();
            break;
        }
        case AdEvent::ShowFailed:
            owner_.SetShowingAdInter(false);
            break;
        case AdEvent::LoadFailed:
            ReloadLater(interReload_, AdFormat::Interstitial);
            break;
        case AdEvent::Clicked:
            services_.attribution.TrackEvent("event_interstitial_ad_clicked",
                                             {{"interstitial_ad_clicked", "interstitial_ad_clicked"}});
            break;
        case AdEvent::Opened:
            services_.attribution.TrackEvent(
                "event_interstitial_ad_impression",
                {{"event_interstitial_ad_impression", "event_interstitial_ad_impression"}});
            break;
        default:
            break;
    }
}

void ISMediationController::OnBannerEvent(AdEvent event) {
    if (event == AdEvent::Loaded) {
        isBannerLoaded_ = true;
        if (wantsBanner_) services_.network.ShowBanner();
    } else if (event == AdEvent::LoadFailed) {
        DebugCustom::LogError("Banner load failed: " + std::to_string(services_.network.lastErrorCode()) +
                              " " + services_.network.lastErrorDescription());
        ReloadLater(bannerReload_, AdFormat::Banner);
    }
}

// Keeps at most one pending reload per slot. Failures at 0.0 and 0.4 seconds lead to a single load
// at 1.4. A load that fails again comes back here, so retries go on until one succeeds.
void ISMediationController::ReloadLater(Disposable& slot, AdFormat format) {
    slot.Dispose();
    slot = Steps().After(RELOAD_SECONDS, [this, format] { services_.network.Load(format); });
}

void ISMediationController::OnImpression(const AdImpression& impression) {
    // An impression that names no network is not booked as revenue.
    if (impression.adNetwork.empty()) return;
    ImpressionData data{impression.country,   impression.adNetwork, impression.adUnit,
                        impression.placement, impression.revenue,   impression.instanceName};
    services_.analytics.LogAdRevenue(data, AdFormatOfUnit(impression.adUnit),
                                     services_.attribution.deviceId(), std::string(Constant::PACKAGE_ID));
}
