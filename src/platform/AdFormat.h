#pragma once

#include <cstdint>

// The full-screen and banner advert kinds the simulated network serves.
enum class AdFormat : uint8_t { Rewarded, Interstitial, Banner };

inline constexpr int AD_FORMAT_COUNT = 3;
