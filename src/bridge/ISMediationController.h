#pragma once

#include <string>

#include "bridge/IAds.h"
#include "bridge/ShowAdsResult.h"
#include "bridge/TypeAds.h"
#include "platform/AdEvent.h"
#include "platform/AdFormat.h"
#include "platform/Disposable.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

class AdNetwork;
class AdsManager;
class AnalyticsManager;
class AttributionManager;
class RemoteConfig;
struct AdImpression;

// Drives the advert network for the facade: initialises it once the device is online, shows adverts
// with their status codes, waits for a rewarded video's completion after it closes, and reloads
// interstitials and banners.
class ISMediationController : public IAds {
public:
    static constexpr float OFFLINE_RETRY_SECONDS = 2.0f;
    // A video still open this long counts as watched, should the network never report its end.
    static constexpr float FINISH_FALLBACK_SECONDS = 28.0f;
    static constexpr float RELOAD_SECONDS = 1.0f;
    static constexpr const char* TIME_WAIT_ADS_KEY = "time_wait_ads";
    static constexpr int DEFAULT_TIME_WAIT_ADS = 15;
    // Seconds a closed video may take to report its end; at 0 no video could ever pay.
    static constexpr int MIN_TIME_WAIT_ADS = 1;
    static constexpr int MAX_TIME_WAIT_ADS = 600;

    struct Services {
        AdNetwork& network;
        RemoteConfig& remoteConfig;
        AnalyticsManager& analytics;
        AttributionManager& attribution;
    };

    ISMediationController(AdsManager& owner, Services services, TypeAds typeAdsUse);
    ISMediationController(const ISMediationController&) = delete;
    ISMediationController& operator=(const ISMediationController&) = delete;
    ~ISMediationController() override;

    void InitInfo() override;
    void ShowInterstitial(const std::string& placement, Action callback) override;
    void ShowVideo(const std::string& placement, Action callback) override;
    AdStatus ShowRewardedAdsStatus(Action actionReward, const std::string& placement, bool autoLog) override;
    AdStatus ShowInterAdsStatus(Action actionClose, const std::string& placement, bool autoLog) override;
    void ActiveBanner(bool active) override;

    void SetShowDebugAdapter(bool value) { isShowDebugAdapter_ = value; }
    bool isInited() const { return isInited_; }
    bool isBannerLoaded() const { return isBannerLoaded_; }
    ShowAdsResult showResult() const { return showResult_; }

private:
    Routine InitRoutine();
    Routine RewardWait(int tries);
    void SetUpService();
    void OnServiceInitialised();
    void OnNetworkEvent(AdFormat format, AdEvent event);
    void OnRewardedEvent(AdEvent event);
    void OnInterstitialEvent(AdEvent event);
    void OnBannerEvent(AdEvent event);
    void OnImpression(const AdImpression& impression);
    void GrantReward();
    void StartRewardWait();
    void ReloadLater(Disposable& slot, AdFormat format);

    AdsManager& owner_;
    Services services_;
    TypeAds typeAdsUse_;
    Action actionReward_;
    Action actionCloseInter_;
    ShowAdsResult showResult_ = ShowAdsResult::Skipped;
    Disposable ieFinishAds_;
    RoutineHandle ieReward_;
    RoutineHandle ieInit_;
    Disposable interReload_;
    Disposable bannerReload_;
    bool isShowDebugAdapter_ = false;
    bool isInited_ = false;
    bool isBannerLoaded_ = false;
    bool wantsBanner_ = false;
};
