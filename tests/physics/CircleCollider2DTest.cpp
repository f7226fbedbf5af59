/*
 * Checks that a circle collider's world shape agrees with its transform. A parameterised test puts
 * a body under a parent in several placements and compares centre and radius with what the
 * transform itself computes. A second test changes the parent after the shape was read once, so a
 * remembered shape must not survive the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

struct Placement {
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 position;
    Vector2 offset;
    // The expected IsPlainTranslation: true in the rows whose parent is neither turned nor scaled.
    bool plain;
};

// GoogleTest finds this by argument lookup and names the placement in its messages.
void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

const Placement PLACEMENTS[] = {
    {"top-level at the origin", {}, 0, {1, 1, 1}, {}, {}, true},
    {"top-level with an offset", {}, 0, {1, 1, 1}, {-17.3f, 4.07f, 0}, {0.25f, -0.6f}, true},
    {"under a moved parent", {3.1f, -2.9f, 0}, 0, {1, 1, 1}, {0.7f, 0.3f, 0}, {-0.1f, 0.35f}, true},
    {"under a turned parent", {1, 1, 0}, 30, {1, 1, 1}, {2, 0, 0}, {0.5f, 0}, false},
    {"under a scaled parent", {}, 0, {2, 0.5f, 1}, {1, 1, 0}, {0.5f, 0.5f}, false},
    {"under a mirrored parent", {}, 0, {-1, 1, 1}, {1, 0, 0}, {0.5f, 0}, false},
};

class CircleShapeTest : public ::testing::TestWithParam<Placement> {
protected:
    // Declared before the objects, because their initialisers create them in its scene.
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("parent");
    GameObject* body = engine.scene().CreateGameObject("body", &parent->transform());
};

// Whatever path the collider takes, its shape is exactly the transform's own mapping of the offset
// and the radius grown by the larger scale axis.
TEST_P(CircleShapeTest, ShapeIsExactlyTheTransformsMapping) {
    const Placement& p = GetParam();
    Transform& pt = parent->transform();
    Transform& t = body->transform();
    pt.SetPosition(p.parentPosition);
    pt.SetRotation(p.parentRotation);
    pt.SetLocalScale(p.parentScale);
    t.SetLocalPosition(p.position);
    auto* circle = body->AddComponent<CircleCollider2D>(0.4f);
    circle->SetOffset(p.offset);
    EXPECT_EQ(t.IsPlainTranslation(), p.plain);

    Shape2D shape = circle->WorldShape();
    Vector3 center = t.TransformPoint(p.offset.ToVector3());
    Vector3 scale = t.lossyScale();
    // Compared without tolerance: a shortcut for plain translations must give the same floats as
    // the general mapping.
    EXPECT_EQ(shape.center.x, center.x);
    EXPECT_EQ(shape.center.y, center.y);
    // The absolute value matters for the mirrored parent, where scale -1 still gives 0.4; the
    // parent scaled by (2, 0.5) gives 0.8.
    EXPECT_EQ(shape.radius, 0.4f * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

INSTANTIATE_TEST_SUITE_P(Placements, CircleShapeTest, ::testing::ValuesIn(PLACEMENTS));

TEST(CircleColliderTest, ShapeFollowsAParentTurnedAfterARead) {
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("parent");
    GameObject* body = engine.scene().CreateGameObject("body", &parent->transform());
    body->transform().SetLocalPosition({1, 0, 0});
    auto* circle = body->AddComponent<CircleCollider2D>(0.5f);
    EXPECT_FLOAT_EQ(circle->WorldShape().center.x, 1.0f);
    parent->transform().SetRotation(90);
    parent->transform().SetLocalScale({3, 3, 1});
    Shape2D shape = circle->WorldShape();
    // The local (1, 0) is scaled to (3, 0) and then turned to (0, 3); the radius grows from 0.5 to
    // 1.5.
    EXPECT_NEAR(shape.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(shape.center.y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
}

}  // namespace
