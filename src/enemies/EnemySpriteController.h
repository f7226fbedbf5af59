#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Component.h"
#include "platform/OwnedTween.h"
#include "platform/Tween.h"

class Enemy;
class SpriteRenderer;
struct Sprite;
class Transform;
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

    float animLoopInterval() const;
    float flashTime() const;
    const Sprite& animSprite() const;
    const Sprite& flashSprite() const;

    void Init(Enemy* _owner);
    // Every frame from the enemy, at its position.
    void OnUpdate(const Vector3& position);
    // Every frame from the enemy, last: advances the walk squash by the frame's time step.
    void StepWalk(float t);
    // Ask for the memory the enemy's step reads: first the controller and its walk squash, then, once
    // those have arrived, the sprite and the transform the squash moves.
    void PrefetchSelf() const;
    void PrefetchSprite() const;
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

    // What every frame's step reads comes first, after the public fields, so that it spans few lines.
    // The sprite's transform, which the squash moves, so that asking for it reads nothing of the sprite.
    Transform* body_ = nullptr;
    int64_t walkStartFrame_ = 0;
    bool walking_ = false;
    // The walk squash is a tween of the scheduler's kind that the enemy's own step advances, at the end
    // of the frame's enemy pass: every enemy has one for its whole life, and stepping it here saves the
    // scheduler a pass over the crowd. Like a scheduler tween it first moves in the frame after its start.
    Tween walk_;
    // A step reads the fields a tween keeps first.
    static constexpr size_t WALK_STEP_BYTES = 128;
    // The hit flash's length: a delay that puts the walking sprite back. Kept here rather than taken
    // from the scheduler's timers, as a crowd under fire flashes thousands of times a second.
    OwnedTween flash_;
    uint64_t damageConnection_ = 0;
};
