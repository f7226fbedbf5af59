#pragma once

#include "platform/Disposable.h"

class AdNetwork;
class AdsManager;

// The advert shown once as the game opens, right after the first loading screen. The local network has
// no app-open stock of its own, so the advert is served from the interstitial one through the facade,
// which keeps the interstitial book-keeping right. Nothing on the home screen offers a way to close it,
// so it dismisses itself once it has played.
class AppOpenAdManager {
public:
    static constexpr const char* PLACEMENT = "app_open";

    AppOpenAdManager(AdsManager& ads, AdNetwork& network) : ads_(ads), network_(network) {}
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;
    ~AppOpenAdManager() { autoClose_.Dispose(); }

    // At most once per launch; false when it was shown already or no advert could be shown now.
    bool ShowAdIfAvailable();
    bool isFirstOpenShown() const { return isFirstOpenShown_; }

private:
    void CloseWhenPlayed();

    AdsManager& ads_;
    AdNetwork& network_;
    Disposable autoClose_;
    bool isFirstOpenShown_ = false;
};
