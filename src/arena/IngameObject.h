#pragma once

#include <cstdint>
#include <vector>

#include "data/EItemInGame.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"
#include "services/Pickup.h"
#include "services/PoolingObject.h"

class CircleCollider2D;
class SpriteCache;
class SpriteRenderer;
class Template;
struct PickupConfig;

// A pickup lying in the arena: a coin or a heal. It waits until the player comes within pickup range,
// then flies to its collector (the player), speeding up, and on arrival hands itself to the run manager. The pooler
// drives it every frame; it has no per-frame callback of its own.
class IngameObject : public PoolingObject, public Pickup {
public:
    // Off-screen pickups within this margin of the screen's edges still count as on screen.
    static constexpr float SCREEN_MARGIN = 3.0f;
    static constexpr float BOB_HEIGHT = 0.15f;
    static constexpr float BOB_TIME = 0.3f;
    static constexpr int BOB_LOOPS = 1000;

    EItemInGame type = EItemInGame::coin;
    int32_t value = 0;

    // Set on the template.
    SpriteRenderer* icon = nullptr;
    CircleCollider2D* _collider = nullptr;
    bool runAnim = false;
    std::vector<Sprite> spriteSet;
    float animPlayTime = 0.0f;

    // Run time.
    bool reviced = false;
    bool revicedFrame = false;
    float reviceSpeed = 0.0f;
    Ref<PoolingObject> fxItem;
    TweenHandle idleTween;
    int spId = 0;

    void OnSpawn() override;
    void Despawn() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void SetSprite(const Sprite* _icon, int _sortingOder);
    // Heals and chests bob and glow where they lie; coins keep their template's look.
    void CheckType();
    // Starts the flight to the player; the argument is not used.
    void Recevied(bool fly) override;
    void OnUpdate(float t) override;
    void AddValue(int32_t amount) override { value += amount; }

    // A coin lying in the arena; once the pooler's coin cap is reached the value joins a coin already there.
    static void SpawnCoin(const Vector3& position, int32_t value);
    // A heal or chest pickup, bobbing and glowing where it lies.
    static IngameObject* SpawnItemIngame(const Vector3& position, int32_t value, EItemInGame type);
    // Copies of the item pickup waiting in the pool, so that as many items dropped later make no object.
    static void ReserveItems(size_t count);

    static Template MakeTemplate(const PickupConfig& config, const SpriteCache& sprites);

private:
    void NextFrame();
    bool OnScreen(const Vector3& position) const;
    void Fly(const Vector3& position, const Vector3& target, float t);
};
