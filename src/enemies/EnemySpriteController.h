#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Component.h"
#include "platform/DisposableGroup.h"
#include "platform/Tween.h"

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
    // Every frame from the enemy, last: advances the walk squash by the frame's time step.
    void StepWalk(float t);
    // Asks for the memory the enemy's step reads of the controller, its sprite and the walk squash.
    void Prefetch() const;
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
    // The walk squash is a tween of the scheduler's kind that the enemy's own step advances, at the end
    // of the frame's enemy pass: every enemy has one for its whole life, and stepping it here saves the
    // scheduler a pass over the crowd. Like a scheduler tween it first moves in the frame after its start.
    Tween walk_;
    // A step reads the fields a tween keeps first.
    static constexpr size_t WALK_STEP_BYTES = 128;
    bool walking_ = false;
    int64_t walkStartFrame_ = 0;
};
