/*
 * Checks a rig that moves its camera only as far as needed to keep a target inside a central zone
 * of the view. Setters on the rig and moves of the target take effect when the engine runs a
 * frame, except for the lens size, which reaches the camera at once, and SnapToTarget, which moves
 * it directly. Expected positions follow from the 11.25 x 20 view and its zone.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/Scene.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class FollowCameraTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    FollowCamera* rig = nullptr;

    void SetUp() override {
        target = engine.scene().CreateGameObject("player");
        GameObject* cam = engine.scene().CreateGameObject("camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        rig = cam->AddComponent<FollowCamera>();
        // The rig follows the transform it is given here, and the tests steer it by moving the
        // target object.
        rig->SetTarget(&target->transform());
        rig->SetOrthographicSize(10);  // view 11.25 x 20
        rig->SetSoftZoneWidth(0.4f);   // the tracked point may wander 2.25 left or right
        rig->SetSoftZoneHeight(0.2f);  // and 2 up or down
    }

    Vector3 CameraAt() const { return camera->transform().position(); }
};

TEST_F(FollowCameraTest, TargetInsideTheSoftZoneLeavesTheCameraAlone) {
    // Just inside both limits of 2.25 and 2, so thirty frames must not cause even a small drift.
    target->transform().SetPosition({2.0f, -1.9f, 0});
    for (int i = 0; i < 30; ++i) engine.Frame(FRAME);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
}

TEST_F(FollowCameraTest, WithoutDampingTheTargetIsKeptOnTheZoneEdge) {
    target->transform().SetPosition({5.0f, -3.0f, 0});
    engine.Frame(FRAME);
    // The camera moves by the excess only: 5 - 2.25 = 2.75 across and -3 + 2 = -1 down.
    EXPECT_NEAR(CameraAt().x, 5.0f - 2.25f, 1e-4);
    EXPECT_NEAR(CameraAt().y, -3.0f + 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(CameraAt().z, -10.0f) << "depth stays";
}

TEST_F(FollowCameraTest, DampingClosesTheGapGraduallyAndTheOffsetMovesTheFocus) {
    rig->SetDamping(0.5f);
    target->transform().SetPosition({4.25f, 0, 0});  // 2 beyond the zone
    engine.Frame(FRAME);
    float first = CameraAt().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.1f);
    // 240 frames are 4 seconds, eight times the damping value, enough for the gap of 2 to close to
    // within a thousandth.
    for (int i = 0; i < 240; ++i) engine.Frame(FRAME);
    EXPECT_NEAR(CameraAt().x, 2.0f, 1e-3);

    rig->SetTrackedObjectOffset({0, 5, 0});
    // Damping is turned off so that a single frame shows the full effect of the offset.
    rig->SetDamping(0);
    engine.Frame(FRAME);
    EXPECT_NEAR(CameraAt().y, 3.0f, 1e-4) << "tracked point at y 5, zone half height 2";
}

TEST_F(FollowCameraTest, SoftFollowNeverLosesTheTargetFromView) {
    rig->SetDamping(10.0f);
    target->transform().SetPosition({40, 0, 0});
    engine.Frame(FRAME);
    // With damping this slow the camera would lag far behind, so it is pulled until the target
    // sits on the edge of the view: 40 - 5.625 = 34.375.
    EXPECT_NEAR(CameraAt().x, 40.0f - 11.25f / 2.0f, 1e-3);
}

TEST_F(FollowCameraTest, SizeIsPushedToTheCameraAndSnapCentres) {
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f);
    camera->SetOrthographicSize(3);
    engine.Frame(FRAME);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10.0f) << "the rig owns the lens";
    target->transform().SetPosition({1, 1, 0});
    // Snapping ignores the soft zone: (1, 1) lies inside it, where ordinary following would not
    // move the camera.
    rig->SnapToTarget();
    EXPECT_EQ(CameraAt(), (Vector3{1, 1, -10}));
    engine.scene().DestroyImmediate(target);
    engine.Frame(FRAME);
    EXPECT_EQ(rig->target(), nullptr) << "a destroyed target reads as none";
}

}  // namespace
