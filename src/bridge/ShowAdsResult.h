#pragma once

#include <cstdint>

// How the rewarded video on screen ended, as far as the bridge has heard.
enum class ShowAdsResult : int32_t { Skipped = 0, Finished = 1, Failed = 2 };
