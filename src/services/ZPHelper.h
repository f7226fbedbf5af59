#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

// Number, time and quit helpers used by the profile screens and the advertising bridge.
class ZPHelper {
public:
    static float ParseFloat(std::string_view value);
    static std::string TimeToString(const TimeSpan& span);
    static DateTime ParseUnixTimestampNormal(int64_t timestamp);
    // Reads the value's wall-clock fields as they stand, without converting between zones.
    static int64_t ToUnixTimestampNormal(const DateTime& value);
    static void QuitGame();
};
