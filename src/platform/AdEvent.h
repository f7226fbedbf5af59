#pragma once

#include <cstdint>

// What the advert network reports about one advert kind. Rewarded and Ended together form a rewarded
// video's completion report.
enum class AdEvent : uint8_t { Loaded, LoadFailed, Opened, Rewarded, Ended, Closed, ShowFailed, Clicked };
