#pragma once

#include <vector>

#include "data/JsonValue.h"
#include "data/WeatherConfig.h"

// weather.json: the weathers of the days, in the order the days meet them.
class WeatherData {
public:
    // Weather is decoration: past these the crowd, the bullets and the warning marks get hard to see.
    static constexpr int MAX_PARTICLES = 400;
    static constexpr float MAX_ALPHA = 0.7f;

    std::vector<WeatherConfig> lstWeatherConfig;

    static void Read(const JsonValue& root, WeatherData& out);
};
