/*
 * Two ways of moving share one transform: FixedUpdate steps it by the joystick while the run is in
 * play, and UIMove tweens it from side to side along the map's top edge. Init has to run before
 * the joystick counts, because it creates the move control and raises the flag that FixedUpdate
 * tests. It also ends the tween, so the two do not pull on the transform together.
 */
#include "player/TankMovement.h"

#include "arena/MapController.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "player/CharacterVisual.h"
#include "player/Player.h"

namespace {

// The home-screen stroll walks along the top edge of the map, between these clamped points.
constexpr float STROLL_REACH = 100.0f;

}  // namespace

void TankMovement::Awake() {
    player_ = gameObject().GetComponent<Player>();
}

void TankMovement::OnDestroy() {
    // Pairs with RegisterJoyEvent in Init; the control is null when Init never ran.
    if (moveControl != nullptr) moveControl->RemoveJoyEvent();
}

void TankMovement::Init() {
    IsInitialize = true;
    if (moveControl == nullptr) {
        moveControl = std::make_unique<MoveControl>();
        moveControl->RegisterJoyEvent();
    }
    StopStroll();
}

void TankMovement::StopStroll() {
    engine().scheduler().KillTweens(&transform());
}

Vector3 TankMovement::Direction() const {
    if (moveControl == nullptr) return Vector3::Zero();
    const Vector3& d = moveControl->Direction();
    return {d.x, d.y, 0.0f};
}

float TankMovement::MoveSpeed() const {
    return player_ != nullptr ? player_->MoveSpeed() : 0.0f;
}

Vector3 TankMovement::ClampInMap(const Vector3& position) {
    const MapController* map = MapController::Instance();
    // With no map the position passes through unclamped, but z is still flattened to 0.
    if (map == nullptr) return {position.x, position.y, 0.0f};
    const Vector2 clamped = map->ClampInMap(Vector2(position));
    return {clamped.x, clamped.y, 0.0f};
}

void TankMovement::FixedUpdate() {
    if (!IsInitialize || !Player::IsGameplay()) return;
    CharacterVisual* visual = player_ != nullptr ? player_->currentVisual : nullptr;
    if (IsMoving()) {
        const Vector3 direction = Direction();
        // Scaled by the fixed step, so speed is per second: a direction of length 1 at speed 5 and
        // a 0.02 s step moves 0.1 units.
        const Vector3 step = direction * (Time::fixedDeltaTime() * MoveSpeed());
        transform().SetPosition(ClampInMap(transform().position() + step));
        if (visual != nullptr) visual->SetMove(direction.x > 0.0f);
    } else if (visual != nullptr) {
        visual->SetIdle();
    }
    if (visual != nullptr) visual->SetSorting();
}

// Each call walks one leg and calls itself on completion, so the stroll repeats until StopStroll.
// The flag starts false and flips first, so the opening leg heads right, to the clamped (100,
// 100), and the next to the clamped (-100, 100).
void TankMovement::UIMove() {
    StopStroll();
    uiMoveRight = !uiMoveRight;
    const Vector3 position = transform().position();
    transform().SetPosition(ClampInMap({position.x, position.y + STROLL_REACH}));
    if (player_ == nullptr) return;
    player_->SetTurn(uiMoveRight);
    if (player_->currentVisual != nullptr) player_->currentVisual->SetMove(uiMoveRight);
    const Vector3 goal = ClampInMap({uiMoveRight ? STROLL_REACH : -STROLL_REACH, STROLL_REACH});
    engine()
        .scheduler()
        .TweenMove(transform(), goal, player_->uiMoveSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { UIMove(); });
}
