/*
 * Answers each show request by running the callback inside the call and returning the success
 * status. ShowInterstitial and ShowVideo are the same requests with the status discarded. The
 * click handlers start from the facade instead, so they reach whichever IAds it holds.
 */
#include "bridge/DemoAds.h"

#include <utility>

#include "bridge/AdsManager.h"
#include "platform/DebugCustom.h"

void DemoAds::ShowInterstitial(const std::string& placement, Action callback) {
    ShowInterAdsStatus(std::move(callback), placement, true);
}

void DemoAds::ShowVideo(const std::string& placement, Action callback) {
    ShowRewardedAdsStatus(std::move(callback), placement, true);
}

AdStatus DemoAds::ShowRewardedAdsStatus(Action actionReward, const std::string&, bool) {
    // The reward runs before the caller sees the status. An empty action is skipped, since calling
    // one would throw.
    if (actionReward) actionReward();
    return AdStatus::ShowVideoReward;
}

AdStatus DemoAds::ShowInterAdsStatus(Action actionClose, const std::string&, bool) {
    if (actionClose) actionClose();
    return AdStatus::ShowInterstitial;
}

void DemoAds::OnClickVideo() {
    AdStatus status =
        owner_.ShowRewardedAdsStatus([] { DebugCustom::Log("AdsReward"); }, TEST_PLACEMENT, true);
    if (status == AdStatus::NoVideo) DebugCustom::Log("NoVideo");
    if (status == AdStatus::NoInternet) DebugCustom::Log("NoInternet");
}

void DemoAds::OnClickInterstitial() {
    AdStatus status = owner_.ShowInterAdsStatus([] { DebugCustom::Log("Close Ads"); }, TEST_PLACEMENT, true);
    if (status == AdStatus::NoInternet) DebugCustom::Log("NoInternet");
}

void DemoAds::OnClickBanner(bool show) {
    owner_.ActiveBanner(show);
}
