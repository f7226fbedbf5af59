#pragma once

#include <array>
#include <vector>

#include "data/DailyGiftConfig.h"
#include "data/JsonValue.h"
#include "data/WheelSegmentConfig.h"

// gifts.json: the seven daily-login cards and the lucky wheel's segments and spin.
class DataGift {
public:
    static constexpr size_t DAILY_LOGIN_DAYS = 7;
    // The wheel's 45-degree segments fill the circle exactly.
    static constexpr size_t WHEEL_SEGMENTS = 8;

    std::array<DailyGiftConfig, DAILY_LOGIN_DAYS> dailyLogin{};
    std::vector<WheelSegmentConfig> wheelSegments;
    float timeRoll = 4.0f;
    int32_t circleRoll = 5;

    static void Read(const JsonValue& root, DataGift& out);
};
