/*
 * Requests an interstitial through the facade and, if one was shown, sets a timer to close it.
 */
#include "bridge/AppOpenAdManager.h"

#include "bridge/AdsManager.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"

bool AppOpenAdManager::ShowAdIfAvailable() {
    if (isFirstOpenShown_) return false;
    const AdStatus status = ads_.ShowInterAdsStatus(nullptr, PLACEMENT, true);
    if (status != AdStatus::ShowInterstitial) return false;
    // Set only after a successful show, so a refused attempt can be repeated.
    isFirstOpenShown_ = true;
    CloseWhenPlayed();
    return true;
}

void AppOpenAdManager::CloseWhenPlayed() {
    if (!network_.IsShowing() || network_.showingPlacement() != PLACEMENT) return;
    autoClose_.Dispose();
    autoClose_ = Engine::Instance()->scheduler().After(
        network_.settings().interstitialSeconds,
        [this] {
            // Checked again because another advert may be showing by now.
            if (network_.IsShowing() && network_.showingPlacement() == PLACEMENT) network_.Close();
        },
        TimeMode::Real);
}
