/*
 * Asks the run manager for a rewarded video and shows the no-ads notice if nothing came of it.
 */
#include "screens/RewardedAdvert.h"

#include <memory>
#include <utility>

#include "bridge/SDKZPManager.h"
#include "core/RunControl.h"
#include "screens/UIManager.h"

bool RewardedAdvert::Playing() {
    SDKZPManager* sdk = SDKZPManager::Instance();
    return sdk != nullptr && sdk->adsManager().IsShowingAdReward();
}

bool RewardedAdvert::OnScreen() {
    SDKZPManager* sdk = SDKZPManager::Instance();
    return sdk != nullptr && sdk->adsManager().IsAdRewardOnScreen();
}

void RewardedAdvert::Request(std::function<void()> onReward, std::string_view placement) {
    RunControl* run = RunControl::Instance();
    if (run == nullptr) return;
    // The flag is shared because the callback may run inside ShowAdsReward or long after Request
    // has returned, when a plain local would be gone.
    auto granted = std::make_shared<bool>(false);
    run->ShowAdsReward(
        [granted, reward = std::move(onReward)] {
            *granted = true;
            if (reward) reward();
        },
        placement);
    // A reward already given or a video now playing means that the press was answered.
    if (*granted || Playing()) return;
    if (UIManager* manager = UIManager::Instance()) manager->ShowTextNoAds();
}
