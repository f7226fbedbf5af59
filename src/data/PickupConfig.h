#pragma once

#include <string>
#include <vector>

// One pickup template of the sprite catalogue: how the pooled object looks and how big its trigger is.
struct PickupConfig {
    std::string name;
    // The still look; replaced per kind for heals and chests.
    std::string sprite;
    // Flip-book frames, cycled when runAnim is set.
    std::vector<std::string> frames;
    bool runAnim = false;
    float animPlayTime = 0.0f;
    float colliderRadius = 0.3f;
    std::string sortingLayer = "Obstacle";
    int sortingOrder = 0;
};
