#pragma once

#include "services/PoolingObject.h"

class SpriteCache;
class SpriteRenderer;
class Template;
struct FoodCanMarkConfig;

// The blinking warning that announces a food can: after its blinks it places the spawner's food can
// where it stands and goes back to the pool. Unlike the enemies' mark it places its can whatever the
// run is doing.
class FoodCanSpawnMark : public PoolingObject {
public:
    SpriteRenderer* icon = nullptr;
    float animTime = 2.0f;
    float animInterval = 0.25f;

    void OnSpawn() override;
    void Despawn() override;
    void FadeDone();

    static Template MakeTemplate(const FoodCanMarkConfig& config, const SpriteCache& sprites);
};
