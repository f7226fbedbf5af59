/*
 * Offers the cached world edges and pixel size to other code, together with the tunable values
 * that the zoom and snap calls apply. The edge getters only read what the last refresh stored, so
 * they are cheap but can trail a moving camera by a few frames. A panel zoom changes offset, soft
 * zone and size together, while a snap changes the offset alone.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"
#include "services/Singleton.h"

class Camera;
class FollowCamera;

// Keeps the world rectangle the camera shows (used by spawning, pickups and on-screen tests) and
// switches the follow camera between the home, in-game and character-description framings.
class ResolutionManager : public Singleton<ResolutionManager> {
public:

    // While this is null, GetEdge leaves the edges as they were and ScreenCentre gives the zero
    // vector.
    Camera* mainCam = nullptr;
    FollowCamera* virtualCamera = nullptr;
    float gameCamSize = 9.0f;
    float uiCamSize = 6.0f;
    float gameSoftZone = 0.2f;
    float uiSoftZone = 0.0f;
    Vector3 gameOffset{0.0f, 0.0f, 0.0f};
    Vector3 uiOffset{0.0f, -1.5f, 0.0f};
    Vector3 descOffset{0.0f, -3.0f, 0.0f};
    // Equal to OFFSET_TIME by default, so the size and offset tweens of a panel zoom end together.
    float zoomTime = 0.5f;
    static constexpr float OFFSET_TIME = 0.5f;
    static constexpr int EDGE_CHECK_FRAMES = 5;

    void OnAwake() override;
    void LateUpdate() override;

    void GetEdge();
    void RefreshResolution();
    void OnChangeScreenSize() { RefreshResolution(); }

    float ScreenLeftEdge() const { return screenLeftEdge_; }
    float ScreenRightEdge() const { return screenRightEdge_; }
    float ScreenTopEdge() const { return screenTopEdge_; }
    float ScreenBottomEdge() const { return screenBottomEdge_; }
    const Vector3& ScreenBottomLeft() const { return screenBottomLeft_; }
    const Vector3& ScreenTopRight() const { return screenTopRight_; }
    // In world units, unlike the pixel sizes below: edges at -16 and 16 give 32.
    float ScreenWidth() const { return screenRightEdge_ - screenLeftEdge_; }
    float ScreenHigh() const { return screenTopEdge_ - screenBottomEdge_; }
    Vector3 ScreenCentre() const;
    // Covers the size tween only; a snap alone does not raise it.
    bool Zooming() const { return zooming_; }
    int screenWidthPixels() const { return screenWidth_; }
    int screenHeightPixels() const { return screenHeight_; }

    bool IsPointInScreen(const Vector3& point, float offsetX = 0.0f, float offsetY = 0.0f) const;

    void ZoomInGamePannel();
    void ZoomInUiPanel();
    void SnapGamePos() { SnapOffset(gameOffset); }
    void SnapUIPos() { SnapOffset(uiOffset); }
    void SnapDescPos() { SnapOffset(descOffset); }
    void ZoomVirtualCam(float value);

private:
    void SnapOffset(const Vector3& offset);
    void SetSoftZone(float zone);

    float screenLeftEdge_ = 0.0f;
    float screenRightEdge_ = 0.0f;
    float screenTopEdge_ = 0.0f;
    float screenBottomEdge_ = 0.0f;
    Vector3 screenBottomLeft_{};
    Vector3 screenTopRight_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    Vector3 currentPosition_{};
    Vector3 previousePosition_{};
    bool zooming_ = false;
    TweenHandle zoomTween_;
    TweenHandle offsetTween_;
};
