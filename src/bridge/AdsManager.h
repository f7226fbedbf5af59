#pragma once

#include <memory>
#include <string>

#include "bridge/IAds.h"

// The facade the game's advert calls go through; it forwards to the chosen IAds and keeps what is on
// screen. With test-no-ads, or the tester flag, every request succeeds at once without an advert.
class AdsManager {
public:
    void SetAds(std::unique_ptr<IAds> ads) { ads_ = std::move(ads); }
    IAds* Ads() const { return ads_.get(); }

    void InitInfo();
    AdStatus ShowRewardedAdsStatus(IAds::Action actionReward, const std::string& placement, bool autoLog);
    AdStatus ShowInterAdsStatus(IAds::Action actionClose, const std::string& placement, bool autoLog);
    void ActiveBanner(bool active);

    bool IsTestNoAds() const;
    void SetTestNoAds(bool value) { isTestNoAds_ = value; }
    // From the show until the reward is paid or given up, which may be well after the video closed.
    bool IsShowingAdReward() const { return isShowingAdReward_; }
    void SetShowingAdReward(bool value) { isShowingAdReward_ = value; }
    // Only while the rewarded video itself covers the game.
    bool IsAdRewardOnScreen() const { return isAdRewardOnScreen_; }
    void SetAdRewardOnScreen(bool value) { isAdRewardOnScreen_ = value; }
    bool IsShowingAdInter() const { return isShowingAdInter_; }
    void SetShowingAdInter(bool value) { isShowingAdInter_ = value; }
    bool IsBannerShowing() const { return isBannerShowing_; }

private:
    std::unique_ptr<IAds> ads_;
    bool isTestNoAds_ = false;
    bool isShowingAdReward_ = false;
    bool isAdRewardOnScreen_ = false;
    bool isShowingAdInter_ = false;
    bool isBannerShowing_ = false;
};
