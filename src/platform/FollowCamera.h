#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Camera;
class Transform;

// A follow rig that moves a camera after everyone has moved (LateUpdate). The tracked point is the
// target's position plus trackedObjectOffset (world units). While that point stays inside the soft
// zone (a centred box, its width and height given as fractions of the view) the camera rests; outside
// it the camera closes the gap with exponential damping (seconds to cover about 63 % of it; 0 snaps),
// and never lets the point leave the view. The rig also owns the lens: an orthographic size set here
// is pushed to the camera at once and every frame.
class FollowCamera : public Behaviour {
public:
    Transform* target() const;
    void SetTarget(Transform* target);
    const Vector3& trackedObjectOffset() const { return offset_; }
    void SetTrackedObjectOffset(const Vector3& offset) { offset_ = offset; }
    float softZoneWidth() const { return softZone_.x; }
    float softZoneHeight() const { return softZone_.y; }
    void SetSoftZoneWidth(float fraction);
    void SetSoftZoneHeight(float fraction);
    float damping() const { return damping_; }
    void SetDamping(float seconds) { damping_ = seconds > 0.0f ? seconds : 0.0f; }
    // The size last set here, or the camera's own while none was set.
    float orthographicSize() const;
    void SetOrthographicSize(float size);

    // The driven camera: the one set here, else one on this object, else the main camera.
    Camera* camera() const;
    void SetCamera(Camera* camera) { camera_.Reset(camera); }
    // Centres the camera on the tracked point at once.
    void SnapToTarget();

    void LateUpdate() override;

private:
    Vector3 TrackedPoint() const;

    Ref<GameObject> target_;
    Ref<Camera> camera_;
    Vector3 offset_;
    Vector2 softZone_;
    float damping_ = 0.0f;
    float orthographicSize_ = 0.0f;
    bool sizeSet_ = false;
};
