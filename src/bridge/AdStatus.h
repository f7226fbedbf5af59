#pragma once

#include <cstdint>

// What a show request answered. The bridge itself returns only the first four.
enum class AdStatus : int32_t {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitial = 2,
    NoVideo = 3,
    NoInterstitialReward = 4,
    NoVideoNoInterstitialReward = 5,
};
