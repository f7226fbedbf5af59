#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>

#include "bridge/AdsManager.h"
#include "bridge/AnalyticsManager.h"
#include "bridge/AppOpenAdManager.h"
#include "bridge/AttributionManager.h"
#include "bridge/TypeAds.h"
#include "platform/AdNetwork.h"
#include "platform/AdNetworkSettings.h"
#include "platform/RemoteConfig.h"

class ISMediationController;

// Owns the advert facade and the analytics and attribution services, and starts them in order:
// attribution, analytics, adverts. One per process; a second one is inert. Keeps the consent flags
// in the bridge's own preference store. Lives inside an Engine.
class SDKZPManager {
public:
    static constexpr const char* SHOWN_CONSENT_KEY = "shown_consent";
    static constexpr const char* CONSENT_KEY = "consent_ads";
    static constexpr const char* ANALYTICS_FILE = "analytics_events.jsonl";
    static constexpr const char* ATTRIBUTION_FILE = "attribution_events.jsonl";
    static constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";

    struct Settings {
        std::filesystem::path dataDirectory;
        AdNetworkSettings network;
        TypeAds typeAdsUse = TypeAds::Inter | TypeAds::Banner | TypeAds::Reward;
        bool isTestNoAds = false;
        bool isShowDebugAdapter = false;
        // Development scenes serve every advert at once instead of through the network.
        bool useDemoAds = false;
    };

    explicit SDKZPManager(Settings settings);
    SDKZPManager(const SDKZPManager&) = delete;
    SDKZPManager& operator=(const SDKZPManager&) = delete;
    ~SDKZPManager();

    // The bridge of the current world.
    static SDKZPManager* Instance();

    AdsManager& adsManager() { return adsManager_; }
    AdNetwork& network() { return network_; }
    AnalyticsManager& analytics() { return analytics_; }
    AttributionManager& attribution() { return attribution_; }
    AppOpenAdManager& appOpenAd() { return appOpenAd_; }
    RemoteConfig& remoteConfig() { return remoteConfig_; }
    // Null while the demo adverts serve.
    ISMediationController* mediation() { return mediation_; }
    bool IsTestNoAds() const { return adsManager_.IsTestNoAds(); }
    void SetTestNoAds(bool value) { adsManager_.SetTestNoAds(value); }

    static bool GetShownUIConsent();
    static void SetShownUIConsent(bool shown);
    // Calls back only when a callback is given and the consent dialog has not been shown yet.
    static void CheckShowUIConsent(const std::function<void()>& callback);
    static void SetConsent(bool consent);
    static bool IsConsent();

private:
    static std::string ShownConsentKey();

    uint64_t worldSerial_ = 0;
    AdNetwork network_;
    RemoteConfig remoteConfig_;
    AttributionManager attribution_;
    AnalyticsManager analytics_;
    AdsManager adsManager_;
    AppOpenAdManager appOpenAd_{adsManager_, network_};
    ISMediationController* mediation_ = nullptr;
};
