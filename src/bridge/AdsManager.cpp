/*
 * Passes advert calls to the IAds held here and copes with having none: show requests log an error
 * and answer NoVideo, while the other calls do nothing.
 */
#include "bridge/AdsManager.h"

#include "core/Constant.h"
#include "platform/DebugCustom.h"

void AdsManager::InitInfo() {
    if (ads_) ads_->InitInfo();
}

bool AdsManager::IsTestNoAds() const {
    return isTestNoAds_ || Constant::IS_TESTER_TOVIK();
}

AdStatus AdsManager::ShowRewardedAdsStatus(IAds::Action actionReward, const std::string& placement,
                                           bool autoLog) {
    if (!ads_) {
        DebugCustom::LogError("No advert implementation set");
        // The action is dropped without being run, so no reward is paid.
        return AdStatus::NoVideo;
    }
    return ads_->ShowRewardedAdsStatus(std::move(actionReward), placement, autoLog);
}

AdStatus AdsManager::ShowInterAdsStatus(IAds::Action actionClose, const std::string& placement,
                                        bool autoLog) {
    if (!ads_) {
        DebugCustom::LogError("No advert implementation set");
        return AdStatus::NoVideo;
    }
    return ads_->ShowInterAdsStatus(std::move(actionClose), placement, autoLog);
}

void AdsManager::ActiveBanner(bool active) {
    if (IsTestNoAds() || !ads_) return;
    ads_->ActiveBanner(active);
    // Reached only after forwarding, so a skipped request leaves the flag unchanged.
    isBannerShowing_ = active;
}
