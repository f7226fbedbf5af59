/*
 * Moves one enemy per frame along a direction chosen by moveType, and knocks it back with a tween
 * when it is hit. Init must run first: it stores the owner that the speed, mass and target
 * look-ups go through, picks a random goal and, for ChaseEvade, starts the timer that refreshes
 * evadir. OnUpdate then decides whether UpdateMove may run, which turns the direction into a
 * position held inside the map. OnDisable ends the timer and clears isInited, so a reused enemy
 * does not walk until the next Init.
 */
#include "enemies/EnemyMover.h"

#include "arena/MapController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFrame.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemySpriteController.h"
#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/Prefetch.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"

void EnemyMover::Prefetch() const {
    PrefetchUpTo(this, &changeDirDispose);
}

EnemySpriteController* EnemyMover::sprController() const {
    return Owner->enemySpriteController;
}

float EnemyMover::MoveSpeed() const {
    return Owner->MoveSpeed();
}

Transform* EnemyMover::Target() const {
    return Owner->Target;
}

float EnemyMover::mass() const {
    return Owner->Mass();
}

const EnemyFrame* EnemyMover::Frame() const {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    return spawner != nullptr ? &spawner->Frame() : nullptr;
}

void EnemyMover::Init(Enemy* e) {
    movingOnTween = false;
    // Forgets the handle of an earlier use, so the first hit has no old push to finish.
    pushBackTween = TweenHandle();
    isInited = true;
    Owner = e;
    canMove = true;
    RandomMoveReach();
    CalculateEvadeDir();
    if (moveType != EMoveType::ChaseEvade) return;
    // Disposed first, so that a second Init does not leave two decision timers running.
    changeDirDispose.Dispose();
    changeDirDispose.Reset();
    changeDirDispose.Add(
        engine().scheduler().Every(EVADE_DECISION_INTERVAL, [this] { CalculateEvadeDir(); }));
}

void EnemyMover::ChaseTo(const Vector2& pos, float _chaseSpeed) {
    chasePos = pos;
    chaseSpeed = _chaseSpeed;
}

void EnemyMover::OnUpdate(float t, const EnemyFrame& frame, const Vector3& position) {
    // Visibility is refreshed before the movement checks, so a paused or tweened enemy is still
    // hidden off screen.
    sprController()->EnableSprite(frame.IsInScreen(position));
    if (isActiveAndEnabled() && isInited && !movingOnTween && canMove && frame.playerAlive)
        UpdateMove(t, frame, position);
}

void EnemyMover::UpdateMove(float t, const EnemyFrame& frame, const Vector3& position) {
    Vector2 direction;
    switch (moveType) {
        case EMoveType::Chase:
            direction = GetChaseDir(frame, position);
            break;
        case EMoveType::ChaseEvade:
            direction = GetEvadeDir(frame, position);
            break;
        case EMoveType::Random:
            direction = GetRandomDir(position);
            break;
    }
    const float speed = MoveSpeed();
    // A unit that cannot move keeps its facing.
    if (speed > 0.0f) sprController()->FlipX(direction.x < 0.0f);
    const Vector2 moved = Vector2(position) + direction * (speed * t);
    const Vector2 clamped = frame.ClampInMap(moved);
    transform().SetPosition({clamped.x, clamped.y, 0.0f});
}

Vector2 EnemyMover::GetChaseDir(const EnemyFrame& frame, const Vector3& position) const {
    const Vector3 toTarget = frame.playerPosition - position;
    const float length = toTarget.Magnitude();
    // On top of the player there is no direction to take; the zero vector avoids a division by
    // zero.
    if (length <= MIN_DIRECTION) return {};
    return {toTarget.x / length, toTarget.y / length};
}

// With evadeRange 5, a player 4 units away gives 16 < 25 and the enemy flees; at 6 units it
// approaches. The sign holds until the next decision.
void EnemyMover::CalculateEvadeDir() {
    const EnemyFrame* frame = Frame();
    if (frame == nullptr) return;
    const Vector2 offset = Vector2(frame->playerPosition) - Vector2(transform().position());
    evadir = offset.SqrMagnitude() < evadeRange * evadeRange ? -1 : 1;
}

Vector2 EnemyMover::GetEvadeDir(const EnemyFrame& frame, const Vector3& position) const {
    return GetChaseDir(frame, position) * static_cast<float>(evadir);
}

Vector2 EnemyMover::GetRandomDir(const Vector3& position) {
    const Vector2 flat(position);
    Vector2 toGoal = randomTargetPos - flat;
    // A squared distance of 0.05 is about 0.22 units. The new goal is used in the same step, so
    // the walker does not lose a frame.
    if (toGoal.SqrMagnitude() < GOAL_REACHED_SQR) {
        RandomMoveReach();
        toGoal = randomTargetPos - flat;
    }
    return toGoal.Normalized();
}

void EnemyMover::Pause() {
    // A push-back under way would go on moving the enemy even with canMove false, so tweens on the
    // transform end too.
    engine().scheduler().KillTweens(&transform());
    canMove = false;
}

void EnemyMover::Resume() {
    canMove = true;
}

void EnemyMover::RandomMoveReach() {
    if (const MapController* map = MapController::Instance()) randomTargetPos = map->GetRandomItemPos();
}

void EnemyMover::OnTakeHit(float pushBackForce, Transform* target) {
    if (!isActiveAndEnabled() || Owner->IgnorePushBack()) return;
    if (target == nullptr) target = Target();
    if (movingOnTween || target == nullptr) return;
    // A force of 20 on a mass of 2 gives 1 unit, travelled in 0.05 seconds.
    const float distance = pushBackForce / mass() / PUSH_DISTANCE_DIVISOR;
    const float duration = distance / PUSH_SPEED;
    // The negated comparison also drops a NaN duration, as from zero force over zero mass.
    if (!(duration > MIN_PUSH_TIME)) return;
    // The running push ends where it was heading, and the new one starts from there.
    if (pushBackTween.IsActive()) pushBackTween.Kill(true);
    const Vector2 position(transform().position());
    const Vector2 away = (position - Vector2(target->position())).Normalized();
    Vector2 goal = position + away * distance;
    if (const MapController* map = MapController::Instance()) goal = map->ClampInMap(goal);
    pushBackTween =
        engine().scheduler().TweenMove(transform(), {goal.x, goal.y, 0.0f}, duration).SetEase(Ease::OutCirc);
}

void EnemyMover::OnDisable() {
    isInited = false;
    changeDirDispose.Dispose();
}
