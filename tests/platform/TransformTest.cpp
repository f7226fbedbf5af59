/*
 * Checks the world position, rotation and scale that a Transform derives from its own local values
 * and its chain of parents. The table of cache cases reads world values, changes something in the
 * chain and then checks the leaf, so a value kept from the earlier read would show up as a
 * mismatch. Further tests cover re-parenting with and without keeping the world placement, refused
 * parent cycles and IsPlainTranslation. Rotations are in degrees, counter-clockwise in the x-y
 * plane.
 */
#include <cctype>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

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
    // The references are taken from engine, so it has to be declared first. Both objects start at
    // the top level, and each test links them itself.
    Transform& parent = engine.scene().CreateGameObject("p")->transform();
    Transform& child = engine.scene().CreateGameObject("c")->transform();
};

TEST_F(TransformTest, ChildFollowsRotatedScaledParent) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(90);
    parent.SetLocalScale({2, 2, 1});
    child.SetParent(&parent, false);
    // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then
    // moved by the parent's position to (10, 2, 0).
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.rotation(), 90, 1e-4f);
    ExpectNear(child.right(), {0, 1, 0});
    ExpectNear(child.up(), {-1, 0, 0});

    // The child's world position was read just above, so this move has to reach a child that
    // already has a computed value.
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
    // With no parent left, the local position has to equal the world position that was kept.
    ExpectNear(child.localPosition(), {1, 1, 0});
}

TEST_F(TransformTest, SetWorldPositionUnderParentAndRefusesCycles) {
    child.SetParent(&parent, false);
    parent.SetPosition({5, 5, 0});
    child.SetPosition({6, 5, 0});
    // The world position is converted into the parent's space: (6, 5, 0) less (5, 5, 0) leaves (1,
    // 0, 0).
    ExpectNear(child.localPosition(), {1, 0, 0});
    // The child already hangs under the parent, so this link would close a loop. The call must
    // leave the parent at the top level.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({2, 3, 0})), {2, 3, 0});
}

// root <- mid <- leaf, and a top-level other; every case reads the leaf before the change it checks.
struct Chain {
    Transform& root;
    Transform& mid;
    Transform& leaf;
    Transform& other;
};

// One row of the cache table: act changes the chain, and the remaining fields are the leaf's
// expected world values afterwards. As act is a plain function pointer, its lambda can capture
// nothing and reaches the transforms through Chain.
struct CacheCase {
    const char* name;
    void (*act)(Chain&);
    Vector3 position;
    float rotation;
    Vector3 scale;
};

const CacheCase CACHE_CASES[] = {
    {"root moved after the leaf was read",
     [](Chain& c) {
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         c.root.SetPosition({5, 5, 0});
     },
     {6, 5, 0}, 0, {1, 1, 1}},
    {"root turned after the leaf was read",
     [](Chain& c) {
         c.mid.SetLocalPosition({2, 0, 0});
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         // The leaf lies 2 + 1 = 3 along x from the root, so a quarter turn of the root takes it
         // to (0, 3, 0).
         c.root.SetLocalRotation(90);
     },
     {0, 3, 0}, 90, {1, 1, 1}},
    {"mid read on its own between root changes",
     [](Chain& c) {
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         c.root.SetPosition({3, 0, 0});
         (void)c.mid.position();
         (void)c.leaf.position();
         // After this move mid is read but the leaf is not, so mid is up to date while the leaf
         // was last read with the root at (3, 0, 0). The leaf must still notice the change, even
         // though its direct parent needs no further refresh.
         c.root.SetPosition({0, 7, 0});
         (void)c.mid.position();
     },
     {1, 7, 0}, 0, {1, 1, 1}},
    {"mid scaled after the leaf was read",
     [](Chain& c) {
         c.leaf.SetLocalPosition({1, 1, 0});
         (void)c.leaf.lossyScale();
         // The parent's scale stretches the leaf's local position too: (1, 1, 0) becomes (2, 3,
         // 0).
         c.mid.SetLocalScale({2, 3, 1});
     },
     {2, 3, 0}, 0, {2, 3, 1}},
    {"leaf moved after its parents were read",
     [](Chain& c) {
         c.root.SetPosition({1, 0, 0});
         (void)c.mid.position();
         c.leaf.SetPosition({4, 4, 0});
     },
     {4, 4, 0}, 0, {1, 1, 1}},
    {"leaf re-parented keeping its world placement, then the new parent moves",
     [](Chain& c) {
         c.other.SetPosition({10, 0, 0});
         c.other.SetRotation(90);
         c.root.SetPosition({1, 2, 0});
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         // The leaf stands at (2, 2, 0) with rotation 0 and keeps both under a parent turned by 90
         // degrees. The later move of that parent by 1 along y then carries it to (2, 3, 0).
         c.leaf.SetParent(&c.other, true);
         (void)c.leaf.position();
         c.other.SetPosition({10, 1, 0});
     },
     {2, 3, 0}, 0, {1, 1, 1}},
    {"leaf re-parented keeping its local values",
     [](Chain& c) {
         c.other.SetPosition({10, 0, 0});
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         c.leaf.SetParent(&c.other, false);
     },
     {11, 0, 0}, 0, {1, 1, 1}},
    {"leaf detached keeping its local values",
     [](Chain& c) {
         c.root.SetPosition({5, 0, 0});
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         c.leaf.SetParent(nullptr, false);
     },
     {1, 0, 0}, 0, {1, 1, 1}},
    {"leaf detached keeping its world placement, then the old parent moves",
     [](Chain& c) {
         c.root.SetPosition({5, 0, 0});
         c.root.SetRotation(90);
         c.root.SetLocalScale({2, 2, 1});
         c.leaf.SetLocalPosition({1, 0, 0});
         (void)c.leaf.position();
         // Under the root the leaf stands at (5, 2, 0), turned by 90 degrees and scaled by 2.
         // Detaching has to turn these into its local values, and the root's move afterwards must
         // not reach it.
         c.leaf.SetParent(nullptr, true);
         c.root.SetPosition({0, 0, 0});
     },
     {5, 2, 0}, 90, {2, 2, 1}},
};

// GoogleTest finds this overload by argument type and prints the case name for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const CacheCase& c, std::ostream* out) { *out << c.name; }

class TransformCacheTest : public ::testing::TestWithParam<CacheCase> {
protected:
    Engine engine;
    Scene& scene = engine.scene();
    Transform& root = scene.CreateGameObject("root")->transform();
    Transform& mid = scene.CreateGameObject("mid", &root)->transform();
    Transform& leaf = scene.CreateGameObject("leaf", &mid)->transform();
    Transform& other = scene.CreateGameObject("other")->transform();
};

TEST_P(TransformCacheTest, WorldValuesFollowEveryChange) {
    Chain chain{root, mid, leaf, other};
    GetParam().act(chain);
    ExpectNear(leaf.position(), GetParam().position);
    EXPECT_NEAR(leaf.rotation(), GetParam().rotation, 1e-4f);
    ExpectNear(leaf.lossyScale(), GetParam().scale);
    // The leaf's own origin must map to its world position and back, which checks the point
    // conversions against the same change as the plain getters.
    ExpectNear(leaf.TransformPoint({0, 0, 0}), GetParam().position);
    ExpectNear(leaf.InverseTransformPoint(GetParam().position), {0, 0, 0});
    // The standard functions take radians. For a rotation of 90 the expected right is (0, 1, 0)
    // and the expected up is (-1, 0, 0).
    float rad = GetParam().rotation * std::numbers::pi_v<float> / 180.0f;
    ExpectNear(leaf.right(), {std::cos(rad), std::sin(rad), 0});
    ExpectNear(leaf.up(), {-std::sin(rad), std::cos(rad), 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformCacheTest, ::testing::ValuesIn(CACHE_CASES),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces or punctuation in test names, so
                             // just letters and digits are kept. Case names must still differ
                             // after that, because duplicate test names are refused.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char may hold.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// Two parents with the same history carry the same world version; moving a child from one to the
// other must still refresh the child.
TEST_F(TransformTest, ChildMovedBetweenParentsWithTheSameHistory) {
    Transform& second = engine.scene().CreateGameObject("second")->transform();
    parent.SetPosition({1, 0, 0});
    second.SetPosition({0, 9, 0});
    (void)second.position();
    child.SetParent(&parent, false);
    ExpectNear(child.position(), {1, 0, 0});
    // The child's local position is still zero, so it must now stand exactly where its new parent
    // does.
    child.SetParent(&second, false);
    ExpectNear(child.position(), {0, 9, 0});
}

TEST_F(TransformTest, PlainTranslationFollowsTheWholeChain) {
    EXPECT_TRUE(parent.IsPlainTranslation());
    parent.SetPosition({3, 4, 0});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child.IsPlainTranslation());
    // The child's own values stay plain; the turn higher up the chain is enough to change its
    // answer.
    parent.SetRotation(30);
    EXPECT_FALSE(child.IsPlainTranslation());
    parent.SetRotation(0);
    EXPECT_TRUE(child.IsPlainTranslation());
    // A mirrored axis has length 1 but still counts as scaling.
    parent.SetLocalScale({1, -1, 1});
    EXPECT_FALSE(child.IsPlainTranslation());
    EXPECT_FALSE(parent.IsPlainTranslation());
    parent.SetLocalScale({1, 1, 1});
    // Scaling along z alone counts as well, and it affects the child but not the parent above it.
    child.SetLocalScale({1, 1, 2});
    EXPECT_FALSE(child.IsPlainTranslation());
    EXPECT_TRUE(parent.IsPlainTranslation());
}

}  // namespace
