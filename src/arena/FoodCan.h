#pragma once

#include <cstdint>

#include "platform/DisposableGroup.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "services/PoolingObject.h"

class SpriteCache;
class SpriteRenderer;
class Template;
struct FoodCanConfig;

// A breakable supply the spawner drops during a day. Any player attack can break it; it then
// scatters coins and leaves a heal. One still standing when the day ends is removed without a drop.
class FoodCan : public PoolingObject {
public:
    static constexpr float BURN_TICK_SHARE = 0.25f;
    static constexpr float BURN_TICK_INTERVAL = 1.0f;
    // Just over four seconds, so the tick at four seconds still lands.
    static constexpr float BURN_DURATION = 4.1f;
    static constexpr int32_t HEAL_VALUE = 1;

    // Set on the template.
    float baseHp = 10.0f;
    int32_t coinDrop = 5;
    SpriteRenderer* icon = nullptr;

    // Run time.
    float currentHP = 0.0f;
    float maxHp = 0.0f;
    bool isAlive = false;
    DisposableGroup burningDispose;
    Ref<PoolingObject> burnFx;
    Signal<FoodCan*> OnCanFoodDie;

    float CurrentHp() const { return currentHP; }
    float MaxHp() const { return maxHp; }
    bool IsAlive() const { return isAlive; }

    void OnSpawn() override;
    void Despawn() override;
    virtual void AddBurning(float damage);

    void TakeDamage(float value, bool crit);
    void StopBurn();
    void Die();

    static Template MakeTemplate(const FoodCanConfig& config, const SpriteCache& sprites);
};
