/*
 * Declares the interface through which AdsManager reaches whatever serves the adverts.
 */
#pragma once

#include <functional>
#include <string>

#include "bridge/AdStatus.h"

// One way of serving the game's adverts: the mediation or a development stand-in.
class IAds {
public:
    using Action = std::function<void()>;

    // AdsManager deletes its implementation through a pointer to this type, which needs a virtual
    // destructor.
    virtual ~IAds() = default;

    virtual void InitInfo() = 0;
    virtual void ShowInterstitial(const std::string& placement, Action callback) = 0;
    virtual void ShowVideo(const std::string& placement, Action callback) = 0;
    virtual AdStatus ShowRewardedAdsStatus(Action actionReward, const std::string& placement,
                                           bool autoLog) = 0;
    // The action may be empty: AppOpenAdManager passes nullptr.
    virtual AdStatus ShowInterAdsStatus(Action actionClose, const std::string& placement, bool autoLog) = 0;
    virtual void ActiveBanner(bool active) = 0;
};
