#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"

// The falling or drifting particles of a weather, emitted over the whole view.
struct WeatherFx {
    std::string sprite;
    int maxParticles = 200;
    float emissionRate = 60.0f;
    float lifetime = 1.5f;
    float speedMin = 2.0f;
    float speedMax = 4.0f;
    // Degrees counter-clockwise from +x, and the width of the cone around it.
    float direction = 270.0f;
    float spread = 10.0f;
    float startSize = 0.1f;
    float endSize = 0.1f;
    float spin = 0.0f;
    Color startColor = Color::White().WithAlpha(0.5f);
    Color endColor = Color::White().WithAlpha(0.0f);
};

// One day's weather: the ground's tint and, optionally, an effect over the world or over the HUD.
struct WeatherConfig {
    std::string name;
    bool isUI = false;
    std::optional<WeatherFx> fx;
    Color bgColor = Color::White();
};
