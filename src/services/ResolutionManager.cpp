/*
 * Caches the camera's visible rectangle in world coordinates and animates the follow camera
 * between framings. The edges come from the camera's viewport corners and are recomputed on
 * waking, after movement and on each zoom step. A framing change runs as two independent tweens,
 * one for the offset and one for the size, each replacing its own predecessor.
 */
#include "services/ResolutionManager.h"

#include "platform/Camera.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"

void ResolutionManager::OnAwake() {
    currentPosition_ = transform().position();
    previousePosition_ = currentPosition_;
    RefreshResolution();
    zooming_ = false;
}

void ResolutionManager::GetEdge() {
    if (mainCam == nullptr) return;
    screenBottomLeft_ = mainCam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    screenTopRight_ = mainCam->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    screenLeftEdge_ = screenBottomLeft_.x;
    screenBottomEdge_ = screenBottomLeft_.y;
    screenRightEdge_ = screenTopRight_.x;
    screenTopEdge_ = screenTopRight_.y;
}

void ResolutionManager::RefreshResolution() {
    if (const DeviceServices* device = DeviceServices::Instance()) {
        screenWidth_ = device->ScreenSize().width;
        screenHeight_ = device->ScreenSize().height;
    }
    GetEdge();
}

// The manager rides with the camera; its edges only need recomputing after it moved, and checking
// one frame in five keeps the cost negligible.
void ResolutionManager::LateUpdate() {
    if (Time::frameCount() % EDGE_CHECK_FRAMES != 0) return;
    currentPosition_ = transform().position();
    // The threshold applies to the squared distance, so 1e-10 means a move of more than 0.00001
    // units. The stored position advances only then, so slower drift adds up until it counts.
    if ((currentPosition_ - previousePosition_).SqrMagnitude() > 1e-10f) {
        previousePosition_ = currentPosition_;
        GetEdge();
    }
}

Vector3 ResolutionManager::ScreenCentre() const {
    return mainCam != nullptr ? mainCam->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}) : Vector3{};
}

// Offsets widen the rectangle on both sides: with edges at -16 and 16, offsetX 1 accepts x = 16.5,
// while a negative offset shrinks the area. Points on the border count as inside.
bool ResolutionManager::IsPointInScreen(const Vector3& point, float offsetX, float offsetY) const {
    return point.x >= screenLeftEdge_ - offsetX && point.x <= screenRightEdge_ + offsetX &&
           point.y >= screenBottomEdge_ - offsetY && point.y <= screenTopEdge_ + offsetY;
}

void ResolutionManager::SetSoftZone(float zone) {
    if (virtualCamera == nullptr) return;
    virtualCamera->SetSoftZoneWidth(zone);
    virtualCamera->SetSoftZoneHeight(zone);
}

void ResolutionManager::ZoomInGamePannel() {
    SnapGamePos();
    SetSoftZone(gameSoftZone);
    ZoomVirtualCam(gameCamSize);
}

void ResolutionManager::ZoomInUiPanel() {
    SnapUIPos();
    SetSoftZone(uiSoftZone);
    ZoomVirtualCam(uiCamSize);
}

void ResolutionManager::SnapOffset(const Vector3& offset) {
    offsetTween_.Kill();
    if (virtualCamera == nullptr) return;
    FollowCamera* rig = virtualCamera;
    // Reading the rig's current offset makes the new move begin where the camera stands, not at a
    // fixed framing.
    Vector3 from = rig->trackedObjectOffset();
    offsetTween_ = engine()
                       .scheduler()
                       .TweenFloat(0.0f, 1.0f, OFFSET_TIME,
                                   [rig, from, offset](float t) {
                                       rig->SetTrackedObjectOffset(Vector3::Lerp(from, offset, t));
                                   })
                       .SetLink(gameObject());
}

void ResolutionManager::ZoomVirtualCam(float value) {
    zoomTween_.Kill();
    if (virtualCamera == nullptr) return;
    FollowCamera* rig = virtualCamera;
    zooming_ = true;
    zoomTween_ = engine()
                     .scheduler()
                     .TweenFloat(rig->orthographicSize(), value, zoomTime,
                                 [this, rig](float size) {
                                     rig->SetOrthographicSize(size);
                                     // A new size changes the visible rectangle without moving
                                     // this transform, which LateUpdate's movement check would
                                     // miss, so the edges are refreshed at each step.
                                     RefreshResolution();
                                 })
                     .SetLink(gameObject())
                     .OnComplete([this, rig, value] {
                         // Sets the exact target and refreshes the edges before the flag drops, so
                         // code waiting on Zooming() reads the final rectangle.
                         rig->SetOrthographicSize(value);
                         RefreshResolution();
                         zooming_ = false;
                     });
}
