#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Transform& parent = engine.scene().CreateGameObject("p")->transform();
    Transform& child = engine.scene().CreateGameObject("c")->transform();
};

TEST_F(TransformTest, ChildFollowsRotatedScaledParent) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(90);
    parent.SetLocalScale({2, 2, 1});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.rotation(), 90, 1e-4f);
    ExpectNear(child.right(), {0, 1, 0});
    ExpectNear(child.up(), {-1, 0, 0});

    parent.SetPosition({0, 0, 0});
    ExpectNear(child.position(), {0, 2, 0});
}

TEST_F(TransformTest, WorldPositionStaysWhenReparenting) {
    parent.SetPosition({3, 4, 0});
    parent.SetRotation(45);
    child.SetPosition({1, 1, 0});
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 1, 0});
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {1, 1, 0});
    ExpectNear(child.localPosition(), {1, 1, 0});
}

TEST_F(TransformTest, SetWorldPositionUnderParentAndRefusesCycles) {
    child.SetParent(&parent, false);
    parent.SetPosition({5, 5, 0});
    child.SetPosition({6, 5, 0});
    ExpectNear(child.localPosition(), {1, 0, 0});
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({2, 3, 0})), {2, 3, 0});
}

}  // namespace
