#pragma once

#include <string>

#include "bridge/IAds.h"

class AdsManager;

// The development scenes' stand-in for the mediation: every advert "plays" and succeeds at once, and
// its buttons go through the facade like the game does, logging what came back.
class DemoAds : public IAds {
public:
    static constexpr const char* TEST_PLACEMENT = "Test";

    explicit DemoAds(AdsManager& owner) : owner_(owner) {}

    void InitInfo() override {}
    void ShowInterstitial(const std::string& placement, Action callback) override;
    void ShowVideo(const std::string& placement, Action callback) override;
    AdStatus ShowRewardedAdsStatus(Action actionReward, const std::string& placement, bool autoLog) override;
    AdStatus ShowInterAdsStatus(Action actionClose, const std::string& placement, bool autoLog) override;
    void ActiveBanner(bool active) override { bannerVisible_ = active; }
    bool bannerVisible() const { return bannerVisible_; }

    void OnClickVideo();
    void OnClickInterstitial();
    void OnClickBanner(bool show);

private:
    AdsManager& owner_;
    bool bannerVisible_ = false;
};
