/*
 * Tests the circle, box and point queries of the physics world. Small hand-placed scenes pin down
 * shapes, scaling, layer masks, result order, capacity and when a query sees a change. A large
 * seeded world is then queried hundreds of times, once against a plain scan of its colliders and
 * once against a second world built the same way. The fixture's helpers turn hits into object
 * names, so expectations read as lists of names.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "support/Numbered.h"
#include "PhysicsTest.h"
#include "platform/Random.h"

namespace {

// The comparison with the full scan needs all hits to fit, since a list cut off here would no
// longer match.
constexpr int CAPACITY = 512;
// A radius small enough to stand for a point, so that the shape of the query decides the result.
constexpr float DOT = 0.001f;

class OverlapQueryTest : public PhysicsTest {
protected:
    // The names are copied out at once, because the next query writes over the same buffer.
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

    // A crowd of circles and boxes of mixed sizes and layers, with a few large and far-flung colliders.
    static void BuildMixedWorld(Scene& scene, std::vector<Collider2D*>& all) {
        auto place = [&](Collider2D* c, int layer) {
            c->gameObject().SetLayer(layer);
            all.push_back(c);
        };
        // The transform is set before the caller adds a collider, so the collider starts at its
        // final place.
        auto at = [&](const std::string& name, Vector2 position, float degrees) {
            GameObject* go = scene.CreateGameObject(name);
            go->transform().SetPosition(position.ToVector3());
            go->transform().SetRotation(degrees);
            return go;
        };
        // The fixed seed makes two calls build the same world. An extra draw, or draws in another
        // order, would change everything placed after it.
        Random rng(7);
        for (int i = 0; i < 600; ++i) {
            // Braces evaluate their values from left to right, so x is drawn before y with any
            // compiler; function arguments would not promise that.
            Vector2 position{rng.Range(-30.0f, 30.0f), rng.Range(-30.0f, 30.0f)};
            int layer = rng.Range(0, 4);
            std::string name = Numbered("n", i);
            // Indices 0, 7, 14 up to 595 become boxes, 86 in all, and the other 514 become
            // circles.
            if (i % 7 == 0) {
                Vector2 size{rng.Range(0.1f, 0.5f), rng.Range(0.1f, 0.5f)};
                place(at(name, position, rng.Range(0.0f, 360.0f))->AddComponent<BoxCollider2D>(size), layer);
            } else {
                place(at(name, position, 0)->AddComponent<CircleCollider2D>(rng.Range(0.05f, 0.3f)), layer);
            }
        }
        place(at("wall", {0, 0}, 10)->AddComponent<BoxCollider2D>(Vector2{60, 1}), ENEMY);
        place(at("slab", {5, -5}, 30)->AddComponent<BoxCollider2D>(Vector2{4, 3}), PLAYER);
        // Floats near a million are 0.0625 apart, which still leaves room for a radius of 0.5. The
        // first of the mixed queries is aimed at this spot.
        place(at("moon", {1e6f, -1e6f}, 0)->AddComponent<CircleCollider2D>(0.5f), ENEMY);
        place(at("huge", {-20, 10}, 0)->AddComponent<CircleCollider2D>(12.0f), ENEMY);
    }

    // Shared by the helpers and the tests; entries past the returned count are left from earlier
    // queries.
    Collider2D* found[CAPACITY] = {};
};

using Names = std::vector<std::string>;

// (1.3, 0) lies inside a 2 x 2 square turned by 45 degrees but outside the unturned one; (0.9, 0.9)
// the other way round.
TEST_F(OverlapQueryTest, RotatedBoxQueryUsesTheTurnedShape) {
    // The turned square reaches sqrt(2) = 1.41 along the axes, beyond 1.3. The corner point has
    // |x| + |y| = 1.8, more than that 1.41, so it falls outside.
    AddCircle("tip", {1.3f, 0}, DOT, ENEMY);
    AddCircle("corner", {0.9f, 0.9f}, DOT, ENEMY);
    EXPECT_EQ(Box({0, 0}, {2, 2}, 45), Names{"tip"});
    EXPECT_EQ(Box({0, 0}, {2, 2}, 0), Names{"corner"});
    // A quarter turn maps the square onto itself.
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
    // With false the local values are kept, so the child moves to the parent's position (10, 0)
    // instead of staying at the origin.
    child->transform().SetParent(&parent->transform(), false);
    // 15 degrees on top of the parent's 30 make the same 45 degree square as before, now around
    // (10, 0): 11.3 is 1.3 from its centre.
    child->transform().SetLocalRotation(15);
    EXPECT_EQ(Point({11.3f, 0}), Names{"child"});
    EXPECT_EQ(Point({10.9f, 0.9f}), Names{});
}

TEST_F(OverlapQueryTest, ScaleGrowsRadiusByTheLargerAxisAndMovesTheOffset) {
    CircleCollider2D* c = AddCircle("c", {0, 0}, 0.5f, ENEMY);
    // The radius becomes 0.5 * 3 = 1.5 in every direction, so the point at 1.4 on x is a hit
    // although x itself is not scaled.
    c->transform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(Point({1.4f, 0}), Names{"c"});
    EXPECT_EQ(Point({1.6f, 0}), Names{});

    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    CircleCollider2D* offsetChild = AddCircle("offset", {0, 0}, 0.25f, ENEMY);
    offsetChild->transform().SetParent(&parent->transform(), false);
    offsetChild->SetOffset({20, 0});
    EXPECT_EQ(Circle({40, 0}, 0.49f), Names{"offset"}) << "offset scaled by 2, radius 0.5";
    // The circle ends at 40.5 and the query begins at 40.55, so they miss each other by 0.05.
    EXPECT_EQ(Circle({40.6f, 0}, 0.05f), Names{});
}

TEST_F(OverlapQueryTest, MaskPicksLayers) {
    AddCircle("player", {0, 0}, 0.5f, PLAYER);
    AddCircle("enemy", {0, 0}, 0.5f, ENEMY);
    AddCircle("bullet", {0, 0}, 0.5f, PLAYER_BULLET, true);
    // Layer 40 has no bit, so even the mask of all layers cannot select it.
    AddCircle("outOfRange", {0, 0}, 0.5f, 40);
    EXPECT_EQ(Circle({0, 0}, 1, Bit(ENEMY) | Bit(PLAYER_BULLET)), (Names{"enemy", "bullet"}));
    EXPECT_EQ(Circle({0, 0}, 1, Bit(PLAYER)), Names{"player"});
    EXPECT_EQ(Circle({0, 0}, 1, 0), Names{});
    EXPECT_EQ(Circle({0, 0}, 1), (Names{"player", "enemy", "bullet"}))
        << "layers outside 0..31 match nothing";
}

// With cells of 2 from the lowest centre (0, 0): rows are bands of y two wide, cells bands of x.
// Registration order is mixed up on purpose, so only the documented order can produce the list.
TEST_F(OverlapQueryTest, ResultsComeInGridOrder) {
    AddCircle("row1", {1, 3}, 0.5f, ENEMY);
    AddCircle("row0cell1b", {3.5f, 0.5f}, 0.5f, ENEMY);
    // By its centre it would belong to row 1, yet it is expected after the small circles of all
    // rows: large colliders are listed behind the grid.
    AddCircle("large", {2, 2}, 2.5f, ENEMY);
    AddCircle("row0cell0", {0, 0}, 0.5f, ENEMY);
    AddCircle("row0cell1a", {2.5f, 1.5f}, 0.5f, ENEMY);
    AddCircle("row2", {0.5f, 4.5f}, 0.5f, ENEMY);
    StepFrame();
    // Added after the step, it comes behind everything the step had sorted, the large circle
    // included.
    AddCircle("late", {2, 2}, 0.5f, ENEMY);
    EXPECT_EQ(Circle({2, 2}, 3, Bit(ENEMY)),
              (Names{"row0cell0", "row0cell1b", "row0cell1a", "row1", "row2", "large", "late"}))
        << "row0cell1b was registered first inside its cell";
}

TEST_F(OverlapQueryTest, CapacityKeepsTheFirstOfTheOrder) {
    // i * 7 % 10 runs through 0, 7, 4, 1, 8, 5, 2, 9, 6, 3: each place is used once, but not in
    // the order of creation. The last centre is at 2.7, within reach of the query.
    for (int i = 0; i < 10; ++i)
        AddCircle(Numbered("c", i), {0.3f * static_cast<float>((i * 7) % 10), 0}, 0.5f, ENEMY);
    Names all = Circle({0, 0}, 3, Bit(ENEMY));
    ASSERT_EQ(all.size(), 10u);
    // The fourth entry still holds a hit of the full query; a query limited to three must not
    // touch it.
    Collider2D* sentinel = found[3];
    EXPECT_EQ(Found(physics.OverlapCircle({0, 0}, 3, Bit(ENEMY), found, 3)),
              Names(all.begin(), all.begin() + 3));
    EXPECT_EQ(found[3], sentinel);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 3, Bit(ENEMY), found, 0), 0);
    // A null buffer gives no results even when the capacity claims room for five.
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 3, Bit(ENEMY), nullptr, 5), 0);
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

    // The circle at 0.5 now ends at 0.4, outside the query's 0.1. No frame has run, so the new
    // radius has to count at once.
    b->SetRadius(0.1f);
    EXPECT_EQ(Circle({0, 0}, 0.1f), Names{"a"});

    MoveTo(b, {30, 30});
    // Far shorter than a fixed step, so the frame passes without physics.
    engine.Frame(0.001f);
    EXPECT_EQ(Circle({30, 30}, 0.1f), Names{"b"}) << "a new frame refreshes even without a step";
}

TEST_F(OverlapQueryTest, TimeScaleZeroStillRefreshesQueries) {
    CircleCollider2D* c = AddCircle("c", {0, 0}, 0.5f, ENEMY);
    // At scale 0 no game time passes, so the refresh must not depend on a step being due.
    Time::SetTimeScale(0);
    engine.Frame(Time::FIXED_STEP);
    MoveTo(c, {5, 0});
    engine.Frame(Time::FIXED_STEP);
    EXPECT_EQ(Circle({5, 0}, 0.1f), Names{"c"});
    // The scale is set through Time and not through this engine, so it is put back for the tests
    // that follow. The check above is an EXPECT, which does not leave the test early.
    Time::SetTimeScale(1);
}

// Centres sit in cells, so a search must widen by the largest radius: the circle at 2.05 lives two
// cells beyond the query's own and only its radius reaches in.
TEST_F(OverlapQueryTest, WidestColliderReachesFromBeyondTheQueryCells) {
    physics.SetCellSize(1);
    // The lowest centre fixes where the cells begin; at -5 with cells of 1 their borders fall on
    // whole numbers. Its own layer and distance keep it out of both results.
    AddCircle("anchor", {-5, 0}, 0.1f, PLAYER);
    // It reaches in to 2.05 - 0.9 = 1.15, just inside the 1.2 that both queries cover on x, while
    // its centre lies in the cell from 2 to 3.
    AddCircle("wide", {2.05f, 0}, 0.9f, ENEMY);
    EXPECT_EQ(Circle({0, 0}, 1.2f, Bit(ENEMY)), Names{"wide"});
    EXPECT_EQ(Box({0, 0}, {2.4f, 0.2f}, 0), Names{"wide"});
}

// One query of either kind: box chooses between size with degrees and radius, and the unused
// values are simply ignored.
struct MixedQuery {
    Vector2 center;
    uint32_t mask = 0;
    bool box = false;
    Vector2 size;
    float degrees = 0;
    float radius = 0;
};

std::vector<MixedQuery> MixedQueries() {
    Random rng(11);
    std::vector<MixedQuery> queries;
    for (int q = 0; q < 400; ++q) {
        MixedQuery m;
        // The first query goes to the collider a million units away; the others spread slightly
        // wider than the crowd, so some lie at or past its edge.
        m.center =
            q == 0 ? Vector2{1e6f, -1e6f} : Vector2{rng.Range(-35.0f, 35.0f), rng.Range(-35.0f, 35.0f)};
        m.mask = static_cast<uint32_t>(rng.Range(1, 16));
        m.box = q % 2 == 1;
        // Ranges start at 0, so very thin boxes and tiny circles may come up as well. Values for
        // both kinds are drawn whatever the kind is.
        m.size = {rng.Range(0.0f, 8.0f), rng.Range(0.0f, 8.0f)};
        m.degrees = rng.Range(0.0f, 360.0f);
        m.radius = rng.Range(0.0f, 6.0f);
        queries.push_back(m);
    }
    return queries;
}

// Takes the physics world as an argument, because one test asks the fixture's world and another
// asks worlds of its own.
int Ask(Physics2D& physics, const MixedQuery& q, Collider2D** found) {
    return q.box ? physics.OverlapBox(q.center, q.size, q.degrees, q.mask, found, CAPACITY)
                 : physics.OverlapCircle(q.center, q.radius, q.mask, found, CAPACITY);
}

// The grid must find exactly what a scan of every collider finds, for crowds, large and far-flung
// colliders, boxes and circles alike, also after some of them left in the same frame.
TEST_F(OverlapQueryTest, GridAgreesWithAFullScan) {
    std::vector<Collider2D*> all;
    BuildMixedWorld(scene, all);
    // Cells this small make the wall, the slab and the huge circle many times larger than a cell.
    physics.SetCellSize(0.3f);
    StepFrame();
    // Disabled after the step and with no step to follow, so the query has to drop them itself.
    // This takes out 121 of the 604 colliders, the wall at index 600 among them, while the distant
    // one at 602 stays for the first query.
    for (size_t i = 0; i < all.size(); i += 5) all[i]->SetEnabled(false);

    int q = 0;
    for (const MixedQuery& m : MixedQueries()) {
        Shape2D query =
            m.box ? Shape2D::Box(m.center, m.size, m.degrees) : Shape2D::Circle(m.center, m.radius);
        Names expected;
        for (Collider2D* c : all) {
            // The scan filters by registration, layer and exact shape, without any grid, which
            // makes it an independent answer.
            if (c->registered() && (Bit(c->layer()) & m.mask) != 0 &&
                Shape2D::Overlap(c->WorldShape(), query)) {
                expected.push_back(c->gameObject().name());
            }
        }
        Names got = Found(Ask(physics, m, found));
        // The scan lists hits in order of creation and the query in grid order, so both are sorted
        // and only the set of names is compared.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "query " << q++;
    }
}

// The order is a function of the world: built again the same way, it answers every query alike.
TEST_F(OverlapQueryTest, SameWorldGivesTheSameSequences) {
    std::vector<std::vector<std::string>> answers[2];
    for (auto& answer : answers) {
        // A fresh engine for each round, gone at the end of it; the names are copied because the
        // colliders go with it.
        Engine world;
        std::vector<Collider2D*> all;
        BuildMixedWorld(world.scene(), all);
        world.Frame(Time::FIXED_STEP);
        for (const MixedQuery& m : MixedQueries()) {
            int count = Ask(world.physics(), m, found);
            std::vector<std::string>& names = answer.emplace_back();
            for (int i = 0; i < count; ++i) names.push_back(found[i]->gameObject().name());
        }
    }
    // Compared unsorted, since here the order itself is under test.
    EXPECT_EQ(answers[0], answers[1]);
}

}  // namespace
