/*
 * Checks the chain of coordinate spaces a picture passes through: world to viewport or canvas by
 * the camera, then canvas to window by the letterbox fit. The canvas is 720 x 1280 with y pointing
 * down, while world y points up. Most checks convert there and back or compare against values
 * worked out from the camera's position and orthographic size. The last test covers which camera
 * counts as main.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/CanvasFit.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

namespace {

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct FitCase {
    Vector2 window;
    Rect area;
    float scale;
};

class CanvasFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitCases, LetterboxesAndMapsBothWays) {
    const FitCase& c = GetParam();
    // The smaller of the two window-to-canvas ratios wins. For 1920 x 1080 they are 2.67 and
    // 0.84375, so the canvas is 607.5 wide and each side bar is (1920 - 607.5) / 2 = 656.25.
    CanvasFit fit(c.window);
    EXPECT_FLOAT_EQ(fit.scale(), c.scale);
    EXPECT_EQ(fit.canvasArea(), c.area);
    ExpectNear(fit.CanvasToWindow(Vector2{0, 0}), c.area.min());
    // The far corner is compared as well as the origin, because a wrong scale would leave the
    // origin in place.
    ExpectNear(fit.CanvasToWindow(CanvasFit::CanvasSize()), c.area.max());
    for (Vector2 canvas : {Vector2{0, 0}, Vector2{360, 640}, Vector2{719, 3}, Vector2{720, 1280}}) {
        ExpectNear(fit.WindowToCanvas(fit.CanvasToWindow(canvas)), canvas);
    }
    EXPECT_TRUE(fit.IsOnCanvas(c.area.center()));
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFitCases,
                         ::testing::Values(FitCase{{720, 1280}, {0, 0, 720, 1280}, 1.0f},
                                           // Wide: bars left and right.
                                           FitCase{
                                               {1920, 1080}, {656.25f, 0, 607.5f, 1080}, 1080.0f / 1280.0f},
                                           // Tall: bars above and below.
                                           FitCase{{360, 1000}, {0, 180, 360, 640}, 0.5f}));

TEST(CanvasFit, PointsOverTheBarsAreOffTheCanvas) {
    CanvasFit fit({1920, 1080});
    EXPECT_FALSE(fit.IsOnCanvas({100, 500}));
    // Points over a bar are not clamped: (100 - 656.25) / 0.84375 is about -659, so callers must
    // ask IsOnCanvas before they use such a point.
    Vector2 canvas = fit.WindowToCanvas({100, 540});
    EXPECT_LT(canvas.x, 0.0f);
    CanvasFit zero({0, 0});
    EXPECT_GT(zero.scale(), 0.0f) << "a minimised window keeps the maths finite";
}

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* go = engine.scene().CreateGameObject("camera");
        // Placed off the origin so that a conversion which forgets the camera's position fails.
        go->transform().SetPosition({3, -2, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(8);
    }
};

TEST_F(CameraTest, ViewportCornersAndCentre) {
    // Orthographic size is half the view height, so the half width is 8 * 720 / 1280 = 4.5 and the
    // view spans y -10 to 6.
    float halfWidth = 8.0f * 720.0f / 1280.0f;
    // The z given is a distance from the camera: 10 in front of z -10 lands on z 0.
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 10}), {3 - halfWidth, -10, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {3 + halfWidth, 6, 0});
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 0}), {3, -2, -10});
    Rect view = camera->worldRect();
    EXPECT_NEAR(view.x, 3 - halfWidth, 1e-4);
    EXPECT_NEAR(view.height, 16.0f, 1e-4);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    for (Vector3 world : {Vector3{3, -2, 0}, Vector3{-4.5f, 7.25f, 0}, Vector3{100, -30, 0}}) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        // A canvas point carries no depth, so the way back ends on the camera's own plane at z -10
        // and not at the z that went in.
        ExpectNear(camera->CanvasToWorldPoint(camera->WorldToCanvasPoint(world)), {world.x, world.y, -10});
    }
    ExpectNear(camera->WorldToCanvasPoint({3, -2, 0}), {360, 640});
    // y up in the world is y down on the canvas: the top edge of the view is canvas row 0.
    ExpectNear(camera->WorldToCanvasPoint({3, 6, 0}), {360, 0});
    // 1280 canvas units over a view 16 units high.
    EXPECT_FLOAT_EQ(camera->canvasUnitsPerWorldUnit(), 80.0f);
}

TEST_F(CameraTest, ADrawShiftMovesOnlyThePicture) {
    const Rect view = camera->worldRect();
    camera->SetDrawShift({12.0f, -5.0f});
    // The shift is in canvas units and is added last: 360 + 12 and 640 - 5. Viewport and world
    // conversions ignore it.
    ExpectNear(camera->WorldToCanvasPoint({3, -2, 0}), {372, 635});
    EXPECT_EQ(camera->worldRect(), view) << "what the world's rules read of the view stays put";
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 0}), {3, -2, -10});
    ExpectNear(camera->WorldToViewportPoint({3, -2, -10}), {0.5f, 0.5f, 0});
}

TEST_F(CameraTest, FirstEnabledCameraIsMain) {
    EXPECT_EQ(engine.renderer().mainCamera(), camera);
    EXPECT_EQ(Camera::main(), camera);
    GameObject* other = engine.scene().CreateGameObject("other");
    Camera* second = other->AddComponent<Camera>();
    // Enabling a second camera does not take over from the first; it becomes main only when the
    // first is disabled.
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    engine.scene().DestroyImmediate(other);
    // The first camera still exists but is disabled, so it does not step in again.
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetOrthographicSize(-1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), Camera::MIN_ORTHOGRAPHIC_SIZE);
}

}  // namespace
