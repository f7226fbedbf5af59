/*
 * Checks the arena's size, the clamping of points to it, the random places for items and the
 * fading of the ground tint, on a launched world without starting a run.
 */
#include <gtest/gtest.h>

#include "arena/MapController.h"
#include "platform/BoxCollider2D.h"
#include "platform/SpriteRenderer.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

class MapControllerTest : public ::testing::Test {
protected:
    TestWorld world;
    // Bound to the world above, which must stay declared first, as members are initialised in that
    // order.
    MapController& map = world.map();
};

TEST_F(MapControllerTest, TheArenaIsTheAuthoredRectangleAroundTheOrigin) {
    EXPECT_EQ(MapController::Instance(), &map);
    EXPECT_EQ(map.mapBox->size(), (Vector2{Shipped().data.dataArena.width, Shipped().data.dataArena.height}));
    EXPECT_FALSE(map.mapBox->registered()) << "the box gives the size and takes no part in physics";
}

TEST_F(MapControllerTest, ClampKeepsPointsInsideAndLeavesInnerPointsAlone) {
    // The limits follow the box's current size: 40 by 30 around the origin allows 20 and 15 either
    // way, each axis clamped on its own.
    map.mapBox->SetSize({40, 30});
    EXPECT_EQ(map.ClampInMap({25, -20}), (Vector2{20, -15}));
    EXPECT_EQ(map.ClampInMap({-40, 40}), (Vector2{-20, 15}));
    EXPECT_EQ(map.ClampInMap({3, -4}), (Vector2{3, -4}));
}

TEST_F(MapControllerTest, RandomItemPositionsKeepAUnitFromEveryEdge) {
    map.mapBox->SetSize({40, 30});
    // Low and high start beyond any valid point and the wrong way round, so the first draw
    // replaces both. They then show that the draws come within half a unit of every limit.
    Vector2 low{100, 100};
    Vector2 high{-100, -100};
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = map.GetRandomItemPos();
        EXPECT_GE(p.x, -19.0f);
        EXPECT_LE(p.x, 19.0f);
        EXPECT_GE(p.y, -14.0f);
        EXPECT_LE(p.y, 14.0f);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    EXPECT_LT(low.x, -18.5f);
    EXPECT_GT(high.x, 18.5f);
    EXPECT_LT(low.y, -13.5f);
    EXPECT_GT(high.y, 13.5f);
}

TEST_F(MapControllerTest, TheGroundTintChangesOverTenSecondsAndResetsToWhite) {
    const Color dusk{0.5f, 0.4f, 0.8f, 1.0f};
    map.SetBG(dusk);
    // Halfway through the 600 steps of the fade; the 301 that follow pass its end by one step.
    world.Step(300);
    EXPECT_NE(map.bg->GetColor(), dusk);
    world.Step(301);
    EXPECT_EQ(map.bg->GetColor(), dusk);
    map.ResetBG();
    world.Step(300);
    // The reset to white is only half done here, so if it kept running it would spoil the final
    // colour.
    map.SetBG(dusk);
    world.Step(601);
    EXPECT_EQ(map.bg->GetColor(), dusk) << "a new tint replaces the running one";
    map.ResetBG();
    world.Step(601);
    EXPECT_EQ(map.bg->GetColor(), Color::White());
}

}  // namespace
