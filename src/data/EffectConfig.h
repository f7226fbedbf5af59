#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

// A particle burst of an effect template.
struct EffectParticles {
    std::string sprite;
    int burstCount = 8;
    float lifetime = 0.5f;
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float gravity = 0.0f;
};

// One visual effect template of the sprite catalogue: a frame animation, a particle burst or a
// sprite that stays, with the timing of its end.
struct EffectConfig {
    static constexpr const char* ANIMATION = "AnimationEffect";
    // A sprite stretched between two points, drawn by the chain-lightning weapons.
    static constexpr const char* LIGHTNING = "LightningTrail";

    std::string name;
    std::string behaviour = ANIMATION;
    std::vector<std::string> frames;
    bool useAnimator = false;
    float playTime = 0.0f;
    bool loopAnim = false;
    bool autoDespawn = false;
    float timeDespawn = 0.0f;
    bool fadeDie = false;
    float timeStay = 1.0f;
    float timefade = 1.0f;
    float startAlpha = 1.0f;
    std::string sortingLayer = "Fx";
    int sortingOrder = 0;
    std::optional<EffectParticles> particles;
};
