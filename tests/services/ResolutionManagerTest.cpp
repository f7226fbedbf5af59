/*
 * Checks that screen edges follow the camera's size, and that zooms and offset changes run as
 * tweens and land exactly on their targets. The fixture wires a camera, a follow rig and the
 * manager together; the tests then start a change and step the engine in frames of a sixtieth of a
 * second. Values read between steps show the movement, and values read after the tween's time show
 * its end.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "services/ResolutionManager.h"

namespace {

class ResolutionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* target = engine.scene().CreateGameObject("target");
        GameObject* cam = engine.scene().CreateGameObject("camera");
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        rig = cam->AddComponent<FollowCamera>();
        rig->SetCamera(camera);
        rig->SetTarget(&target->transform());
        // The edges are read when the manager wakes, so it needs its camera before that.
        Template t("resolution", [&](Scene& s) {
            GameObject* go = s.CreateGameObject("resolution", &cam->transform());
            auto* r = go->AddComponent<ResolutionManager>();
            // The fields are filled inside the builder, so they are already set when Instantiate
            // wakes the finished object.
            r->mainCam = camera;
            r->virtualCamera = rig;
            // Half a second is 30 frames here: 5 or 10 frames stop in the middle of a zoom, and 46
            // or 60 run past its end.
            r->zoomTime = 0.5f;
            return go;
        });
        manager = engine.scene().Instantiate(t)->GetComponent<ResolutionManager>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }

    Engine engine;
    Camera* camera = nullptr;
    FollowCamera* rig = nullptr;
    ResolutionManager* manager = nullptr;
};

TEST_F(ResolutionManagerTest, EdgesMatchTheCameraAndIncludeTheBorder) {
    EXPECT_EQ(ResolutionManager::Instance(), manager);
    // The orthographic size is half the visible height, so 5 gives a screen 10 high.
    EXPECT_NEAR(manager->ScreenHigh(), 10.0f, 1e-4f);
    EXPECT_NEAR(manager->ScreenWidth(), 10.0f * Camera::aspect(), 1e-4f);
    Vector3 onRightEdge{manager->ScreenRightEdge(), 0, 0};
    EXPECT_TRUE(manager->IsPointInScreen(onRightEdge));
    EXPECT_FALSE(manager->IsPointInScreen(onRightEdge + Vector3{0.01f, 0, 0}));
    // The last two arguments widen the screen by a margin in x and y: 0.5 past the edge is still
    // inside a margin of 1.
    EXPECT_TRUE(manager->IsPointInScreen(onRightEdge + Vector3{0.5f, 0, 0}, 1.0f, 0.0f));
}

TEST_F(ResolutionManagerTest, ZoomMovesTheEdgesEveryFrameAndEndsExactly) {
    float before = manager->ScreenHigh();
    manager->ZoomVirtualCam(8.0f);
    EXPECT_TRUE(manager->Zooming());
    Frames(5);
    float during = manager->ScreenHigh();
    EXPECT_GT(during, before);
    // One more frame must move the edge again; an edge refreshed only at the end of the zoom would
    // fail here.
    Frames(1);
    EXPECT_GT(manager->ScreenHigh(), during);
    Frames(40);
    EXPECT_FALSE(manager->Zooming());
    EXPECT_FLOAT_EQ(manager->ScreenHigh(), 16.0f);
}

TEST_F(ResolutionManagerTest, NewFramingReplacesTheRunningZoom) {
    manager->ZoomVirtualCam(8.0f);
    // Ten of the thirty frames, so the second zoom begins while the first is still running.
    Frames(10);
    manager->ZoomVirtualCam(3.0f);
    Frames(60);
    // Twice the second size of 3. A first zoom left running would have kept pulling towards 16.
    EXPECT_FLOAT_EQ(manager->ScreenHigh(), 6.0f);
    // The replaced tween must be gone as well as the finished one, or it would go on writing the
    // camera's size.
    EXPECT_EQ(engine.scheduler().tweenCount(), 0u);
}

TEST_F(ResolutionManagerTest, SnapTweensTheTrackedOffset) {
    manager->descOffset = {0, -3, 0};
    manager->SnapDescPos();
    Frames(60);
    EXPECT_EQ(rig->trackedObjectOffset(), (Vector3{0, -3, 0}));
}

}  // namespace
