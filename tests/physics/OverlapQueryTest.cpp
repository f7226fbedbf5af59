#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTest.h"
#include "platform/Random.h"

namespace {

constexpr int CAPACITY = 512;
constexpr float DOT = 0.001f;

class OverlapQueryTest : public PhysicsTest {
protected:
    std::vector<std::string> Found(int count) const {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(found[i]->gameObject().name());
        return names;
    }
    std::vector<std::string> Circle(Vector2 center, float radius,
                                    uint32_t mask = CollisionMatrix::ALL_LAYERS) {
        return Found(physics.OverlapCircle(center, radius, mask, found, CAPACITY));
    }
    std::vector<std::string> Box(Vector2 center, Vector2 size, float degrees) {
        return Found(physics.OverlapBox(center, size, degrees, CollisionMatrix::ALL_LAYERS, found, CAPACITY));
    }
    std::vector<std::string> Point(Vector2 at) {
        return Found(physics.OverlapPoint(at, CollisionMatrix::ALL_LAYERS, found, CAPACITY));
    }

    Collider2D* found[CAPACITY] = {};
};

using Names = std::vector<std::string>;

// (1.3, 0) lies inside a 2 x 2 square turned by 45 degrees but outside the unturned one; (0.9, 0.9)
// the other way round.
TEST_F(OverlapQueryTest, RotatedBoxQueryUsesTheTurnedShape) {
    AddCircle("tip", {1.3f, 0}, DOT, ENEMY);
    AddCircle("corner", {0.9f, 0.9f}, DOT, ENEMY);
    EXPECT_EQ(Box({0, 0}, {2, 2}, 45), Names{"tip"});
    EXPECT_EQ(Box({0, 0}, {2, 2}, 0), Names{"corner"});
    EXPECT_EQ(Box({0, 0}, {2, 2}, 90), Names{"corner"});
}

TEST_F(OverlapQueryTest, BoxColliderTurnsWithItsTransformAndParents) {
    BoxCollider2D* own = AddBox("own", {0, 0}, {2, 2}, 45, ENEMY);
    EXPECT_EQ(Point({1.3f, 0}), Names{"own"});
    EXPECT_EQ(Point({0.9f, 0.9f}), Names{});
    EXPECT_TRUE(own->OverlapPoint({0, 1.3f}));

    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(30);
    BoxCollider2D* child = AddBox("child", {0, 0}, {2, 2}, 0, ENEMY);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalRotation(15);
    EXPECT_EQ(Point({11.3f, 0}), Names{"child"});
    EXPECT_EQ(Point({10.9f, 0.9f}), Names{});
}

TEST_F(OverlapQueryTest, ScaleGrowsRadiusByTheLargerAxisAndMovesTheOffset) {
    CircleCollider2D* c = AddCircle("c", {0, 0}, 0.5f, ENEMY);
    c->transform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(Point({1.4f, 0}), Names{"c"});
    EXPECT_EQ(Point({1.6f, 0}), Names{});

    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    CircleCollider2D* offsetChild = AddCircle("offset", {0, 0}, 0.25f, ENEMY);
    offsetChild->transform().SetParent(&parent->transform(), false);
    offsetChild->SetOffset({20, 0});
    EXPECT_EQ(Circle({40, 0}, 0.49f), Names{"offset"}) << "offset scaled by 2, radius 0.5";
    EXPECT_EQ(Circle({40.6f, 0}, 0.05f), Names{});
}

TEST_F(OverlapQueryTest, MaskPicksLayers) {
    AddCircle("player", {0, 0}, 0.5f, PLAYER);
    AddCircle("enemy", {0, 0}, 0.5f, ENEMY);
    AddCircle("bullet", {0, 0}, 0.5f, PLAYER_BULLET, true);
    AddCircle("outOfRange", {0, 0}, 0.5f, 40);
    EXPECT_EQ(Circle({0, 0}, 1, Bit(ENEMY) | Bit(PLAYER_BULLET)), (Names{"enemy", "bullet"}));
    EXPECT_EQ(Circle({0, 0}, 1, Bit(PLAYER)), Names{"player"});
    EXPECT_EQ(Circle({0, 0}, 1, 0), Names{});
    EXPECT_EQ(Circle({0, 0}, 1), (Names{"player", "enemy", "bullet"}))
        << "layers outside 0..31 match nothing";
}

TEST_F(OverlapQueryTest, CapacityKeepsTheLowestSerials) {
    for (int i = 0; i < 10; ++i)
        AddCircle("c" + std::to_string(i), {0.1f * static_cast<float>(9 - i), 0}, 0.5f, ENEMY);
    Collider2D* sentinel = found[3];
    EXPECT_EQ(Found(physics.OverlapCircle({0, 0}, 2, Bit(ENEMY), found, 3)), (Names{"c0", "c1", "c2"}));
    EXPECT_EQ(found[3], sentinel);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 2, Bit(ENEMY), found, 0), 0);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 2, Bit(ENEMY), nullptr, 5), 0);
}

TEST_F(OverlapQueryTest, QueriesSeeChangesBeforeTheNextStep) {
    CircleCollider2D* a = AddCircle("a", {0, 0}, 0.5f, ENEMY);
    StepFrame();
    CircleCollider2D* b = AddCircle("b", {0.5f, 0}, 0.5f, ENEMY);
    EXPECT_EQ(Circle({0, 0}, 0.1f), (Names{"a", "b"})) << "created after the step";

    a->SetEnabled(false);
    EXPECT_EQ(Circle({0, 0}, 0.1f), Names{"b"});
    a->SetEnabled(true);
    EXPECT_EQ(Circle({0, 0}, 0.1f), (Names{"b", "a"})) << "enabled again, so now the later serial";

    b->SetRadius(0.1f);
    EXPECT_EQ(Circle({0, 0}, 0.1f), Names{"a"});

    MoveTo(b, {30, 30});
    engine.Frame(0.001f);
    EXPECT_EQ(Circle({30, 30}, 0.1f), Names{"b"}) << "a new frame refreshes even without a step";
}

TEST_F(OverlapQueryTest, TimeScaleZeroStillRefreshesQueries) {
    CircleCollider2D* c = AddCircle("c", {0, 0}, 0.5f, ENEMY);
    Time::SetTimeScale(0);
    engine.Frame(Time::FIXED_STEP);
    MoveTo(c, {5, 0});
    engine.Frame(Time::FIXED_STEP);
    EXPECT_EQ(Circle({5, 0}, 0.1f), Names{"c"});
    Time::SetTimeScale(1);
}

// Centres sit in cells, so a search must widen by the largest radius: the circle at 2.05 lives two
// cells beyond the query's own and only its radius reaches in.
TEST_F(OverlapQueryTest, WidestColliderReachesFromBeyondTheQueryCells) {
    physics.SetCellSize(1);
    AddCircle("anchor", {-5, 0}, 0.1f, PLAYER);
    AddCircle("wide", {2.05f, 0}, 0.9f, ENEMY);
    EXPECT_EQ(Circle({0, 0}, 1.2f, Bit(ENEMY)), Names{"wide"});
    EXPECT_EQ(Box({0, 0}, {2.4f, 0.2f}, 0), Names{"wide"});
}

// The grid must find exactly what a scan of every collider finds, in serial order, for crowds, large
// and far-flung colliders, boxes and circles alike.
TEST_F(OverlapQueryTest, GridAgreesWithAFullScan) {
    Random rng(7);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 600; ++i) {
        Vector2 at{rng.Range(-30.0f, 30.0f), rng.Range(-30.0f, 30.0f)};
        int layer = rng.Range(0, 4);
        std::string name = "n" + std::to_string(i);
        if (i % 7 == 0) {
            Vector2 size{rng.Range(0.1f, 0.5f), rng.Range(0.1f, 0.5f)};
            all.push_back(AddBox(name, at, size, rng.Range(0.0f, 360.0f), layer));
        } else {
            all.push_back(AddCircle(name, at, rng.Range(0.05f, 0.3f), layer));
        }
    }
    all.push_back(AddBox("wall", {0, 0}, {60, 1}, 10, ENEMY));
    all.push_back(AddBox("slab", {5, -5}, {4, 3}, 30, PLAYER));
    all.push_back(AddCircle("moon", {1e6f, -1e6f}, 0.5f, ENEMY));
    all.push_back(AddCircle("huge", {-20, 10}, 12, ENEMY));
    physics.SetCellSize(0.3f);
    StepFrame();

    for (int q = 0; q < 400; ++q) {
        Vector2 center{rng.Range(-35.0f, 35.0f), rng.Range(-35.0f, 35.0f)};
        if (q == 0) center = {1e6f, -1e6f};
        uint32_t mask = static_cast<uint32_t>(rng.Range(1, 16));
        bool box = q % 2 == 1;
        Vector2 size{rng.Range(0.0f, 8.0f), rng.Range(0.0f, 8.0f)};
        float degrees = rng.Range(0.0f, 360.0f);
        float radius = rng.Range(0.0f, 6.0f);
        Shape2D query = box ? Shape2D::Box(center, size, degrees) : Shape2D::Circle(center, radius);
        Names expected;
        for (Collider2D* c : all) {
            if ((Bit(c->layer()) & mask) != 0 && Shape2D::Overlap(c->WorldShape(), query)) {
                expected.push_back(c->gameObject().name());
            }
        }
        int count = box ? physics.OverlapBox(center, size, degrees, mask, found, CAPACITY)
                        : physics.OverlapCircle(center, radius, mask, found, CAPACITY);
        ASSERT_EQ(Found(count), expected) << "query " << q;
    }
}

}  // namespace
