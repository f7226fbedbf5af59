#pragma once

#include <string>

#include "services/PoolingObject.h"

class SpriteCache;
class SpriteRenderer;
class Template;
struct FoodCanMarkConfig;

// The blinking warning that announces a food can: after its blinks it places its food can
// where it stands and goes back to the pool. Unlike the enemies' mark it places its can whatever the
// run is doing.
class FoodCanSpawnMark : public PoolingObject {
public:
    SpriteRenderer* icon = nullptr;
    float animTime = 2.0f;
    float animInterval = 0.25f;
    // The food can it places, named by whoever spawned it.
    std::string canTemplate;

    void OnSpawn() override;
    void Despawn() override;
    void FadeDone();

    static Template MakeTemplate(const FoodCanMarkConfig& config, const SpriteCache& sprites);
};
