/*
 * Tests how enemies move and how their sprites follow: the three move rules, the map border,
 * hiding off screen, pausing, the hit flash and the squash of the walk. Walker makes a kind with
 * the wanted rule and speed, the simulated clock is advanced by frames or seconds, and positions
 * are compared with speed times time. Most tests keep the player at the origin, and a speed of 0
 * pins an enemy down where only its drawing or its decision matters.
 */
#include "enemies/EnemyWorld.h"

#include "platform/LoopType.h"
#include "platform/SpriteRenderer.h"

namespace {

class EnemyMoverTest : public EnemyWorld {
protected:
    Enemy* Walker(const std::string& id, EMoveType rule, const Vector3& at, float speed = 3.0f,
                  float evadeRange = 0.0f) {
        EnemyDataConfig config = Config(id, 100.0f, speed);
        config.moveType = rule;
        config.evadeRange = evadeRange;
        return SpawnAt(Kind(config), at);
    }
    // Measures from the origin, so it is the distance to the player only while the player stands
    // there.
    static float DistanceToPlayer(const Enemy* enemy) {
        return Vector2(enemy->transform().position()).Magnitude();
    }
    static SpriteRenderer& Drawn(const Enemy* enemy) { return *enemy->enemySpriteController->spr; }
    float X(const Enemy* enemy) const { return enemy->transform().position().x; }
};

TEST_F(EnemyMoverTest, AChaserWalksStraightAtThePlayerFacingItsWay) {
    Enemy* enemy = Walker("Chaser", EMoveType::Chase, {6.0f, 8.0f, 0.0f});
    Seconds(1.0f);
    // The start is 10 units away (6, 8, 10), and one second at speed 3 leaves 7. An unchanged x to
    // y ratio of 0.75 shows that the path was straight.
    EXPECT_NEAR(DistanceToPlayer(enemy), 7.0f, 1e-3f);
    const Vector3 p = enemy->transform().position();
    EXPECT_NEAR(p.x / p.y, 0.75f, 1e-4f);
    EXPECT_TRUE(Drawn(enemy).flipX()) << "moving left faces left";
    Enemy* right = Walker("Righty", EMoveType::Chase, {-6.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Drawn(right).flipX());
}

TEST_F(EnemyMoverTest, LowerEnemiesDrawInFront) {
    Enemy* enemy = Walker("Still", EMoveType::Chase, {3.0f, 1.2345f, 0.0f}, 0.0f);
    Frames(1);
    // The order is the negated height in thousandths, so y = 1.2345 gives -1234 and a smaller y
    // gives a larger order, which draws on top.
    EXPECT_EQ(Drawn(enemy).sortingOrder(), -1234);
}

TEST_F(EnemyMoverTest, AnEvaderBacksOffInsideItsRangeAndRedecidesOncePerSecond) {
    // Exactly at the range an evader still approaches; it backs off only when closer. The
    // direction is already chosen on spawning, before a frame has run.
    EXPECT_EQ(Walker("AtRange", EMoveType::ChaseEvade, {3.0f, 0.0f, 0.0f}, 0.0f, 3.0f)->mover->evadir, 1);
    Enemy* enemy = Walker("Evader", EMoveType::ChaseEvade, {0.0f, -2.9f, 0.0f}, 0.6f, 3.0f);
    EXPECT_EQ(enemy->mover->evadir, -1);
    Seconds(0.9f);
    // 0.9 s at 0.6 units a second adds 0.54, which takes it to 3.44. That is past its range of 3,
    // yet it keeps fleeing because the next decision is due at one second.
    EXPECT_NEAR(DistanceToPlayer(enemy), 2.9f + 0.54f, 1e-3f)
        << "flees past its range until the next decision";
    // At 1.5 s the decision has been taken about 3.5 units out, so it has turned and is coming
    // closer.
    Seconds(0.6f);
    EXPECT_EQ(enemy->mover->evadir, 1);
    EXPECT_LT(DistanceToPlayer(enemy), 3.5f);
}

TEST_F(EnemyMoverTest, ARandomWalkerPicksANewGoalOnArrivalInTheSameFrame) {
    Enemy* enemy = Walker("Wanderer", EMoveType::Random, {0.0f, 10.0f, 0.0f}, 2.0f);
    EnemyMover& mover = *enemy->mover;
    // A goal about 0.14 units away counts as reached, which forces a new pick in the coming frame.
    mover.randomTargetPos = {0.1f, 10.1f};
    const Vector2 before(enemy->transform().position());
    Frames(1);
    EXPECT_NE(mover.randomTargetPos, (Vector2{0.1f, 10.1f}));
    const Vector2 step = Vector2(enemy->transform().position()) - before;
    // A full step towards the new goal: no frame is lost standing still on arrival.
    EXPECT_NEAR(step.Magnitude(), 2.0f * DT, 1e-4f);
    EXPECT_NEAR(Vector2::Dot(step.Normalized(), (mover.randomTargetPos - before).Normalized()), 1.0f, 1e-4f);
    // Goals keep one unit clear of the map border.
    EXPECT_LE(std::abs(mover.randomTargetPos.x), MAP_WIDTH / 2 - 1);
    EXPECT_LE(std::abs(mover.randomTargetPos.y), MAP_HEIGHT / 2 - 1);
}

TEST_F(EnemyMoverTest, EveryStepEndsInsideTheMap) {
    // An evade range of 50 is larger than any distance here, so it flees for the whole second and
    // would leave the map unless held at the edge.
    Enemy* fleeing = Walker("Fleeing", EMoveType::ChaseEvade, {19.5f, 0.0f, 0.0f}, 5.0f, 50.0f);
    // With speed 0 only the clamping can move it, which shows that the position is limited even
    // without a walk.
    Enemy* outside = Walker("Outside", EMoveType::Chase, {25.0f, -20.0f, 0.0f}, 0.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(X(fleeing), MAP_WIDTH / 2) << "fleeing outward ends on the edge";
    EXPECT_EQ(outside->transform().position(), (Vector3{MAP_WIDTH / 2, -MAP_HEIGHT / 2, 0.0f}))
        << "a pack member placed outside comes in with its first step";
}

TEST_F(EnemyMoverTest, OffScreenEnemiesKeepWalkingHidden) {
    AddScreen();
    Enemy* near = Walker("Near", EMoveType::Chase, {0.0f, 7.9f, 0.0f}, 0.0f);
    Enemy* far = Walker("Far", EMoveType::Chase, {0.0f, -14.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Drawn(near).enabled()) << "within 3 units of the top edge";
    EXPECT_FALSE(Drawn(far).enabled());
    EXPECT_GT(far->transform().position().y, -14.0f);
    // 2.5 s at speed 3 brings it about 7.5 units up from -14, near enough to be drawn.
    Seconds(2.5f);
    EXPECT_TRUE(Drawn(far).enabled()) << "shown once it comes near";
}

TEST_F(EnemyMoverTest, PausedEnemiesAndDeadPlayersStopTheWalk) {
    Enemy* enemy = Walker("Pausing", EMoveType::Chase, {8.0f, 0.0f, 0.0f});
    enemy->mover->Pause();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(enemy), 8.0f);
    enemy->mover->Resume();
    Seconds(0.5f);
    // Half a second at speed 3 covers 1.5 units from 8; the paused time is not made up.
    EXPECT_NEAR(X(enemy), 6.5f, 1e-3f);
    player->dieing = true;
    Seconds(0.5f);
    EXPECT_NEAR(X(enemy), 6.5f, 1e-3f) << "nobody walks at a dead player";
}

TEST_F(EnemyMoverTest, AHitFlashesUntilFlashTimeAfterTheLastHit) {
    EnemyDataConfig config = Config("Flasher", 100.0f);
    config.flashTime = 0.2f;
    // A flash of another size, so that the two looks tell apart without drawing them.
    config.spriteFlash = "enemy_golem";
    Enemy* enemy = SpawnAt(Kind(config), {8.0f, 0.0f, 0.0f});
    const auto flashing = [&] { return Drawn(enemy).sprite().rect.width == enemy->spriteFlash.rect.width; };
    // flashing() tells the looks apart by sprite width, so the test means nothing unless the
    // widths differ.
    ASSERT_NE(enemy->spriteFlash.rect.width, enemy->spriteViual.rect.width);
    enemy->TakeDamage(1.0f, 0.0f, nullptr, false, false);
    EXPECT_TRUE(flashing());
    // Timeline with a flash time of 0.2 s: hits at 0 and 0.15, still flashing at 0.30 because the
    // second hit restarted the time, and over at 0.40, past 0.35.
    Seconds(0.15f);
    enemy->TakeDamage(1.0f, 0.0f, nullptr, false, false);
    Seconds(0.15f);
    EXPECT_TRUE(flashing()) << "0.3 s after the first hit, 0.15 s after the second";
    Seconds(0.1f);
    EXPECT_FALSE(flashing());
    enemy->UseSkill(false);
    enemy->TakeDamage(1.0f, 0.0f, nullptr, false, false);
    EXPECT_FALSE(flashing()) << "no flash while a skill plays";
}

TEST_F(EnemyMoverTest, TheWalkSquashesTheSpriteBackAndForth) {
    EnemyDataConfig config = Config("Squash", 100.0f);
    config.animFrameRate = 0.25f;
    Enemy* enemy = SpawnAt(Kind(config), {8.0f, 0.0f, 0.0f});
    const Transform& body = Drawn(enemy).transform();
    // One way takes twice animFrameRate, here 0.5 s, and reaches 1.1 wide by 0.9 high; another 0.5
    // s brings it back to 1.
    Seconds(0.5f);
    EXPECT_NEAR(body.localScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(body.localScale().y, 0.9f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(body.localScale().x, 1.0f, 1e-3f);
}

// The enemy's step advances the squash itself; it must stay frame for frame on the values a scheduler
// tween of the same settings would give, and a pause must hold it where it is.
TEST_F(EnemyMoverTest, TheWalkSquashKeepsInStepWithASchedulerTweenAndHoldsWhilePaused) {
    EnemyDataConfig config = Config("Squash", 100.0f);
    config.animFrameRate = 0.2f;
    Enemy* enemy = SpawnAt(Kind(config), {8.0f, 0.0f, 0.0f});
    Transform& reference = scene().CreateGameObject("reference")->transform();
    // Whole vectors are compared below, so the reference must start from the same scale as the
    // sprite, including z = 0.
    reference.SetLocalScale({1.0f, 1.0f, 0.0f});
    engine()
        .scheduler()
        .TweenScale(reference, {EnemySpriteController::SQUASH_X, EnemySpriteController::SQUASH_Y, 0.0f}, 0.4f)
        .SetLoops(-1, LoopType::Yoyo);
    const Transform& body = Drawn(enemy).transform();
    for (int frame = 1; frame <= 100; ++frame) {
        Frames(1);
        // Exact equality on purpose: any drift in the arithmetic shows at the first frame where it
        // occurs.
        ASSERT_EQ(body.localScale(), reference.localScale()) << "frame " << frame;
    }
    enemy->enemySpriteController->Pause();
    const Vector3 held = body.localScale();
    Seconds(0.5f);
    EXPECT_EQ(body.localScale(), held);
    enemy->enemySpriteController->Resume();
    // Resuming starts the squash over from the resting scale, not from the held one.
    EXPECT_EQ(body.localScale(), (Vector3{1.0f, 1.0f, 0.0f}));
    Frames(1);
    EXPECT_NE(body.localScale(), (Vector3{1.0f, 1.0f, 0.0f})) << "walks again from the next frame";
}

}  // namespace
