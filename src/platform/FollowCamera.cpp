/*
 * Moves a camera after its target, once per LateUpdate. The gap between camera and tracked point
 * is reduced to the part outside the soft zone, damped, then enlarged if the point would still be
 * out of view. Target and camera are looked up again on each call, so either may be absent for a
 * while.
 */
#include "platform/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// How far d lies beyond the band [-half, half]; zero inside it.
float Excess(float d, float half) {
    // The sign is kept: with half 3, d = 5 gives 2 and d = -5 gives -2.
    if (d > half) return d - half;
    if (d < -half) return d + half;
    return 0.0f;
}
}  // namespace

Transform* FollowCamera::target() const {
    GameObject* go = target_.get();
    return go == nullptr ? nullptr : &go->transform();
}

void FollowCamera::SetTarget(Transform* target) {
    target_.Reset(target == nullptr ? nullptr : &target->gameObject());
}

void FollowCamera::SetSoftZoneWidth(float fraction) {
    softZone_.x = std::clamp(fraction, 0.0f, 1.0f);
}

void FollowCamera::SetSoftZoneHeight(float fraction) {
    softZone_.y = std::clamp(fraction, 0.0f, 1.0f);
}

Camera* FollowCamera::camera() const {
    if (Camera* chosen = camera_.get()) return chosen;
    if (Camera* own = gameObject().GetComponent<Camera>()) return own;
    return Camera::main();
}

float FollowCamera::orthographicSize() const {
    if (sizeSet_) return orthographicSize_;
    Camera* cam = camera();
    return cam == nullptr ? Camera::DEFAULT_ORTHOGRAPHIC_SIZE : cam->orthographicSize();
}

void FollowCamera::SetOrthographicSize(float size) {
    orthographicSize_ = std::max(size, Camera::MIN_ORTHOGRAPHIC_SIZE);
    sizeSet_ = true;
    // Without a camera the size is still stored, and LateUpdate pushes it once there is one.
    if (Camera* cam = camera()) cam->SetOrthographicSize(orthographicSize_);
}

// Needs a target; both callers check for one first.
Vector3 FollowCamera::TrackedPoint() const {
    return target()->position() + offset_;
}

void FollowCamera::SnapToTarget() {
    Camera* cam = camera();
    if (cam == nullptr || target() == nullptr) return;
    if (sizeSet_) cam->SetOrthographicSize(orthographicSize_);
    Vector3 point = TrackedPoint();
    Vector3 at = cam->transform().position();
    // Ignores soft zone and damping, but keeps the camera's own z.
    cam->transform().SetPosition({point.x, point.y, at.z});
}

void FollowCamera::LateUpdate() {
    Camera* cam = camera();
    if (cam == nullptr) return;
    // Comes before the target check, so the lens size applies even with nothing to follow.
    if (sizeSet_) cam->SetOrthographicSize(orthographicSize_);
    if (target() == nullptr) return;
    Vector3 at = cam->transform().position();
    Vector3 point = TrackedPoint();
    Vector2 view = cam->viewSize();
    Vector2 gap{point.x - at.x, point.y - at.y};
    Vector2 move{Excess(gap.x, softZone_.x * view.x * 0.5f), Excess(gap.y, softZone_.y * view.y * 0.5f)};
    if (move.x == 0.0f && move.y == 0.0f) return;
    // Real time, so the framing still settles while the game is paused.
    float dt = Time::unscaledDeltaTime();
    // Exponential decay makes the result independent of how time is cut into frames while the
    // excess shrinks. With a gap of 12, a soft half-width of 4 and a view half-width of 5, the
    // excess is 8; a share of 0.25 moves 2 and leaves 10, so the view limit adds 5 and the point
    // ends on the edge.
    float share = damping_ <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping_);
    move = move * share;
    // However soft the follow, the tracked point stays in view.
    move.x += Excess(gap.x - move.x, view.x * 0.5f);
    move.y += Excess(gap.y - move.y, view.y * 0.5f);
    cam->transform().SetPosition({at.x + move.x, at.y + move.y, at.z});
}
