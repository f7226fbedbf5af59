/*
 * Checks the assembled game scene as a whole: the managers and their links to the shipped data,
 * the pairs of collision layers that meet, the messages of a refused build, and a full day played
 * without a screen. The test of the refused build starts from a bare Engine, because it has to
 * call GameScene::Build itself; the others take a ready TestWorld.
 */
#include <gtest/gtest.h>

#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "platform/CollisionMatrix.h"
#include "platform/Physics2D.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "services/ResolutionManager.h"
#include "services/SpriteManager.h"
#include "services/TextImpactParent.h"
#include "support/TestWorld.h"

namespace {

TEST(GameSceneTest, EveryManagerIsReachableAndWiredToTheData) {
    TestWorld world;
    const GameData& data = Shipped().data;
    EXPECT_EQ(GameManager::Instance(), world.parts.gameManager);
    EXPECT_EQ(TimerSystem::Instance(), world.parts.timerSystem);
    EXPECT_EQ(Player::Instance(), world.parts.player);
    EXPECT_EQ(MapController::Instance(), world.parts.map);
    // The data checks here compare addresses, not contents: the managers point into the shared
    // catalogue itself, which therefore has to outlive the world.
    EXPECT_EQ(StatsController::Instance()->dataWave, &data.dataWave);
    EXPECT_EQ(SkillController::Instance()->dataSkill, &data.dataSkill);
    EXPECT_EQ(ItemController::Instance()->dataWeapon, &data.dataWeapon);
    EXPECT_EQ(SpriteManager::Instance()->dataSprite, &data.dataSprite);
    EXPECT_EQ(EnemySpawner::Instance()->foodCanFrefabs, data.dataArena.foodCan.name);
    ASSERT_NE(ObjectPooler::Instance(), nullptr);
    // Fatal on failure, because the next line dereferences the instance.
    ASSERT_NE(ResolutionManager::Instance(), nullptr);
    EXPECT_EQ(ResolutionManager::Instance()->mainCam, world.parts.camera);
    ASSERT_NE(TextImpactParent::Instance(), nullptr);
    EXPECT_EQ(TextImpactParent::Instance()->gameObject().name(), data.dataSprite.textImpactParent);
    EXPECT_NE(TextImpactParent::Instance()->textTemplate, nullptr);
    for (const EffectConfig& effect : data.dataSprite.effectTemplates) {
        EXPECT_NE(world.scene().FindTemplate(effect.name), nullptr) << effect.name;
    }
}

TEST(GameSceneTest, OnlyTheLayersSomeTriggerWaitsForMeet) {
    TestWorld world;
    const CollisionMatrix& matrix = world.engine().physics().collisionMatrix();
    auto meet = [&matrix](std::string_view a, std::string_view b) {
        return matrix.LayersInteract(PhysicsLayers::Index(a), PhysicsLayers::Index(b));
    };
    EXPECT_TRUE(meet("Player", "Pickup"));
    EXPECT_TRUE(meet("PlayerBullet", "Enemy"));
    EXPECT_TRUE(meet("EnemyBullet", "Player"));
    EXPECT_TRUE(meet("EnemyImpactZone", "Player"));
    // The pairs from here on must stay apart: a bullet does not meet the side that fired it or a
    // bullet of the other side, and enemies neither collect pickups nor touch one another.
    EXPECT_FALSE(meet("Enemy", "Pickup"));
    EXPECT_FALSE(meet("PlayerBullet", "Player"));
    EXPECT_FALSE(meet("EnemyBullet", "Enemy"));
    EXPECT_FALSE(meet("PlayerBullet", "EnemyBullet"));
    EXPECT_FALSE(meet("Enemy", "Enemy"));
    EXPECT_EQ(matrix.NameToLayer("FlyingEnemy"), Constant::CollisionLayerIndex("FlyingEnemy"));
    EXPECT_EQ(matrix.NameToLayer("Pickup"), PhysicsLayers::PICKUP);
    // A mask holds one bit for each layer: Enemy is layer 1, so its mask is that single bit. An
    // unknown name gives an empty mask, which selects no layer.
    EXPECT_EQ(PhysicsLayers::Mask("Enemy"), CollisionMatrix::LayerBit(1));
    EXPECT_EQ(PhysicsLayers::Mask("NoSuchLayer"), 0u);
}

TEST(GameSceneTest, AMissingSpriteStopsTheBuildAndNamesTheFile) {
    Engine engine;
    // Edited as a copy, because the shipped data is const and shared by the tests of the program.
    GameData data = Shipped().data;
    data.dataArena.foodCan.sprite = "no_such_can";
    engine.renderer().sprites() = Shipped().sprites;
    std::string error;
    GameScene::Parts parts;
    EXPECT_FALSE(GameScene::Build(engine.scene(), data, engine.renderer().sprites(), parts, error));
    EXPECT_EQ(error, "arena.json: names no sprite \"no_such_can\" (sprites.json)");
    // A refused build leaves nothing behind: the parts stay empty and the scene holds no object.
    EXPECT_EQ(parts.gameManager, nullptr);
    EXPECT_EQ(engine.scene().objectCount(), 0u);

    // Starting again from the shipped data takes the bad can sprite out, so the sorting layer is
    // the one wrong name left to report.
    data = Shipped().data;
    data.dataSprite.effectTemplates.front().sortingLayer = "Sky";
    EXPECT_FALSE(GameScene::CheckSprites(data, engine.renderer().sprites(), error));
    EXPECT_EQ(error, "sprite_catalogue.json: names no sorting layer \"Sky\" (sprites.json)");
}

TEST(GameSceneTest, AWholeDayPlaysOutHeadlessAndTheNextOneFollows) {
    TestWorld world;
    world.StartRun();
    // Nothing steers the player here, and a death could end the run before the day is over.
    world.player().isImortal = true;
    int endDays = 0;
    auto subscription = world.engine().events().Subscribe(Constant::ON_END_DAY,
                                                          [&endDays](const EventPayload&) { ++endDays; });
    // The 45 seconds of day 1, the two-second delay before the day is booked and 10 frames of
    // slack: (45 + 2) * 60 + 10 = 2830 frames.
    const int dayFrames = (world.run().timeLeft + 2) * 60 + 10;
    world.Step(dayFrames);
    world.engine().events().Unsubscribe(subscription);
    EXPECT_EQ(endDays, 1);
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_EQ(world.run().timeLeft, 0);
    EXPECT_EQ(world.spawner().CurrentEnemy(), 0);
    EXPECT_TRUE(world.pooler().lstCoin.empty()) << "the day's end called every coin in";
    world.run().StartWave();
    EXPECT_EQ(world.run().CurrentWave(), 2);
    // 120 frames bring two ticks, so the second day goes from 45 to 43. Here the ticks come from
    // the stepped frames and not from an event emitted by the test.
    world.Step(120);
    EXPECT_EQ(world.run().timeLeft, world.stats().WaveTime() - 2);
}

}  // namespace
