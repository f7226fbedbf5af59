#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/DisposableGroup.h"

class Enemy;
class SpriteRenderer;
struct Sprite;
struct Vector3;

// Draws its enemy: the walk squash, facing, depth order and the hit flash.
class EnemySpriteController : public Component {
public:
    // The walk squashes the sprite to this scale and back.
    static constexpr float SQUASH_X = 1.1f;
    static constexpr float SQUASH_Y = 0.9f;

    Enemy* Owner = nullptr;
    // Set on the template: the renderer of the enemy's sprite, on a child of the enemy.
    SpriteRenderer* spr = nullptr;
    DisposableGroup hitdisposables;

    float animLoopInterval() const;
    float flashTime() const;
    const Sprite& animSprite() const;
    const Sprite& flashSprite() const;

    void Init(Enemy* _owner);
    // Every frame from the enemy, at its position.
    void OnUpdate(const Vector3& position);
    void TakeDamage(bool shocked, bool showHit);
    // Stops the walk squash; Resume starts it again.
    void Pause();
    void Resume();
    void RunAnimRun();
    void FlipX(bool flip);
    void EnableSprite(bool end);
    void OnDisable() override;

private:
    // Null when no shock sprite is authored.
    const Sprite* RandomShockSprite() const;

    uint64_t damageConnection_ = 0;
};
