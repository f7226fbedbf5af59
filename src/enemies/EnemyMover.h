#pragma once

#include "data/EMoveType.h"
#include "platform/Component.h"
#include "platform/DisposableGroup.h"
#include "platform/TweenHandle.h"
#include "platform/Vector2.h"

class Enemy;
class EnemySpriteController;
struct EnemyFrame;
class Transform;

// Walks its enemy every frame by one of three rules and pushes it back when it is hit. Driven by the
// enemy: Init from its stats set-up, OnUpdate every frame with the frame's view of the world and the
// enemy's position, OnTakeHit from a hit that did not kill.
class EnemyMover : public Component {
public:
    // A ChaseEvade enemy re-decides whether to approach or flee this often.
    static constexpr float EVADE_DECISION_INTERVAL = 1.0f;
    // A Random walker picks its next goal once this close (squared distance).
    static constexpr float GOAL_REACHED_SQR = 0.05f;
    static constexpr float MIN_DIRECTION = 1e-5f;
    // Push-back travels force / mass / PUSH_DISTANCE_DIVISOR units at PUSH_SPEED units per second,
    // and pushes shorter than MIN_PUSH_TIME seconds are dropped.
    static constexpr float PUSH_DISTANCE_DIVISOR = 10.0f;
    static constexpr float PUSH_SPEED = 20.0f;
    static constexpr float MIN_PUSH_TIME = 0.01f;

    // Set on the template.
    EMoveType moveType = EMoveType::Chase;
    float evadeRange = 0.0f;

    // Run time.
    Enemy* Owner = nullptr;
    bool isInited = false;
    // A skill moves the enemy by a tween: walking and push-back wait.
    bool movingOnTween = false;
    TweenHandle pushBackTween;
    Vector2 randomTargetPos{};
    bool canMove = false;
    // +1 approaches, -1 flees.
    int evadir = 1;
    DisposableGroup changeDirDispose;
    // Recorded by ChaseTo.
    Vector2 chasePos{};
    float chaseSpeed = 0.0f;

    // Asks for the fields a frame's step reads, which come before the evade timer.
    void Prefetch() const;
    EnemySpriteController* sprController() const;
    float MoveSpeed() const;
    Transform* Target() const;
    float mass() const;

    virtual void Init(Enemy* e);
    // Records a chase goal; no movement rule reads it.
    virtual void ChaseTo(const Vector2& pos, float _chaseSpeed);
    virtual void OnUpdate(float t, const EnemyFrame& frame, const Vector3& position);
    virtual void UpdateMove(float t, const EnemyFrame& frame, const Vector3& position);
    virtual void CalculateEvadeDir();
    virtual Vector2 GetChaseDir(const EnemyFrame& frame, const Vector3& position) const;
    virtual Vector2 GetEvadeDir(const EnemyFrame& frame, const Vector3& position) const;
    virtual Vector2 GetRandomDir(const Vector3& position);
    virtual void Pause();
    virtual void Resume();
    virtual void RandomMoveReach();
    virtual void OnTakeHit(float pushBackForce, Transform* target);
    void OnDisable() override;

private:
    const EnemyFrame* Frame() const;
};
