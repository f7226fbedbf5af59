/*
 * Tests how special bullets behave in flight, on contact and at the end of their flight: bouncing,
 * blasts, molotov fire, boomerangs, wandering arrows and burning bolts, plus the lightning line
 * drawn between two points. The bullet tests mount a weapon by name, shoot through Fire, advance
 * the world by frames or seconds, then read what the test enemies recorded. Base values and stats
 * are set before the shot they should affect, and enemies are placed relative to the fire point or
 * to the bullet itself. Bullets are pooled, so a test can still read one after its flight has
 * ended.
 */
#include <cmath>
#include <functional>

#include "arena/FoodCan.h"
#include "player/FightFixture.h"
#include "services/AnimationEffect.h"
#include "weapons/BoomerangBullet.h"
#include "weapons/BouncingBullet.h"
#include "weapons/BowWeapon.h"
#include "weapons/DarkSoulBowBullet.h"
#include "weapons/ExploseBullet.h"
#include "weapons/LightningTrail.h"
#include "weapons/MagicWandBullet.h"
#include "weapons/MolotovBullet.h"
#include "weapons/RangeWeapon.h"

namespace {

// A food can that only records the burning it is given; the hits land on its hit points as usual.
class TestCan : public FoodCan {
public:
    // Nothing is passed on to FoodCan, so burning cannot lower currentHP and a loss of hit points
    // shows the direct hit alone.
    void AddBurning(float damage) override { burns.push_back(damage); }

    std::vector<float> burns;
};

class SpecialBulletTest : public FightFixture {
protected:
    static constexpr float CAN_HP = 1000.0f;
    // Each name serves twice: as the template to look up, and for the after-effects as the
    // poolingKey that LiveEffects compares. A replacement must work for both.
    static constexpr const char* FIRE_FX = "fx_hit_spark";
    static constexpr const char* FADE_FX = "fx_smoke";
    static constexpr const char* GROUND_FX = "fx_item_glow";

    void SetUp() override {
        FightFixture::SetUp();
        // The run starts on top of the base fixture, and the stats are cleared last, so a test
        // sets its own stats after this point.
        StartRun();
        ClearStats();
    }

    // A shot along +x from the weapon's fire point, with the weapon kept from attacking by itself.
    template <class B>
    B* Fire(RangeWeapon& weapon, bool critical = false) {
        weapon.attackCooling = true;
        weapon.firePos->SetRotation(0.0f);
        // The cast gives null both when no bullet was made and when it is of another class, so the
        // one check below covers both.
        auto* bullet = dynamic_cast<B*>(weapon.ShotBullet(critical));
        EXPECT_NE(bullet, nullptr);
        return bullet;
    }

    // Steps until the condition holds, at most maxFrames; returns whether it came to hold.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // it is tested again after the last step. With maxFrames 60 the world advances by 60
        // frames at most.
        for (int i = 0; i < maxFrames && !condition(); ++i) Step();
        return condition();
    }

    // The can gets the enemies' layer and collider radius, so a bullet meets it as it would an
    // enemy of the same size.
    TestCan* SpawnCan(const Vector3& position) {
        GameObject* go = scene().CreateGameObject("can");
        go->SetLayer(Constant::CollisionLayerIndex("Enemy"));
        go->transform().SetPosition(position);
        go->AddComponent<CircleCollider2D>(ENEMY_RADIUS);
        auto* can = go->AddComponent<TestCan>();
        can->isAlive = true;
        can->maxHp = can->currentHP = CAN_HP;
        return can;
    }

    // The search goes by type, so the key, the pool state and the activity are filtered here. An
    // effect already put back in the pool does not count as left in the scene.
    std::vector<AnimationEffect*> LiveEffects(const std::string& key) {
        std::vector<AnimationEffect*> all;
        scene().FindObjectsOfType(all);
        std::vector<AnimationEffect*> live;
        for (AnimationEffect* fx : all) {
            if (fx->poolingKey == key && !fx->inPool() && fx->gameObject().activeInHierarchy())
                live.push_back(fx);
        }
        return live;
    }

    // The list is taken by reference and emptied along with the enemies, so a caller keeps no
    // pointers to destroyed objects. The step comes before the next case spawns its own enemies.
    void Clear(std::vector<TestEnemy*>& enemies) {
        for (TestEnemy* e : enemies) scene().Destroy(&e->gameObject());
        enemies.clear();
        Step();
    }

    // All three signs must agree: initialised, out of the pool and active. The bullet object must
    // still exist, which holds for one that has merely gone back to its pool.
    static bool Live(const WeaponBullet& bullet) {
        return bullet.IsInitilize && !bullet.inPool() && bullet.gameObject().activeInHierarchy();
    }

    // A molotov thrown at an enemy 1.5 units ahead, its fire and after-effects set to templates that
    // exist; returns once the bottle has broken on the enemy.
    MolotovBullet* BreakMolotovOn(TestEnemy*& enemy) {
        auto* molotov = Mount<RangeWeapon>("Molotov");
        // The enemy is handed back through the reference, and it is in place before the shot so
        // that the bottle meets it on its way.
        enemy = SpawnEnemy(molotov->firePos->position() + Vector3{1.5f, 0.0f, 0.0f});
        auto* bottle = Fire<MolotovBullet>(*molotov);
        // The templates are set after the shot but before the first step, so the bottle has them
        // by the time it breaks.
        bottle->hitFx = scene().FindTemplate(FIRE_FX);
        bottle->fadeFx = scene().FindTemplate(FADE_FX);
        bottle->groundFx = scene().FindTemplate(GROUND_FX);
        EXPECT_TRUE(StepUntil([&] { return bottle->explosed; }, 60));
        return bottle;
    }
};

TEST_F(SpecialBulletTest, ABouncingBulletHitsEffectHitTargetsTurningAfterEachButTheLast) {
    auto* staff = Mount<RangeWeapon>("Frost_Staff");
    // With three hits the count runs 3, 2, 1: the first hit leaves 2 and the second leaves 1, each
    // with a turn, and the third ends the flight.
    staff->effectHitBase = 3;
    std::vector<TestEnemy*> targets{SpawnEnemy(staff->firePos->position() + Vector3{1.5f, 0.0f, 0.0f})};
    auto* bullet = Fire<BouncingBullet>(*staff);
    EXPECT_EQ(bullet->totalBounce, 3);
    float heading = 0.0f;
    for (int32_t left = 2; left >= 1; --left) {
        TestEnemy* target = targets.back();
        ASSERT_TRUE(StepUntil([&] { return !target->hits.empty(); }, 120)) << "target " << targets.size();
        EXPECT_TRUE(Live(*bullet));
        EXPECT_EQ(bullet->totalBounce, left);
        const float turned = Helper::Get360Angle(bullet->transform().rotation());
        EXPECT_FLOAT_EQ(turned, std::round(turned)) << "a whole degree";
        EXPECT_NE(turned, heading) << "a new direction after hit " << targets.size();
        heading = turned;
        // Still inside the target it bounced off: staying in contact is no new hit.
        Step(3);
        EXPECT_EQ(target->hits.size(), 1u);
        EXPECT_EQ(bullet->totalBounce, left);
        // The new heading is not known beforehand, so the next target is placed 1.5 units along
        // the bullet's own right axis, read after the turn.
        targets.push_back(SpawnEnemy(bullet->transform().position() + bullet->transform().right() * 1.5f));
    }
    // The last target is checked outside the loop because here the bullet goes away instead of
    // turning.
    ASSERT_TRUE(StepUntil([&] { return !targets.back()->hits.empty(); }, 120));
    EXPECT_FALSE(Live(*bullet)) << "gone at its third target";
    // The extra half second gives a late second hit time to show; each target must still have
    // exactly one.
    StepSeconds(0.5f);
    for (TestEnemy* e : targets) EXPECT_EQ(e->hits.size(), 1u);
}

TEST_F(SpecialBulletTest, ABouncingBulletWithOneHitOrNoneStopsAtItsFirstTargetWhateverItsPiercing) {
    auto* staff = Mount<RangeWeapon>("Frost_Staff");
    // Piercing 5 would be enough for all three enemies in the line, so a stop at the first shows
    // that piercing plays no part.
    staff->piecrcingBase = 5;
    for (int32_t effectHit : {0, 1}) {
        staff->effectHitBase = effectHit;
        std::vector<TestEnemy*> line;
        const Vector3 from = staff->firePos->position();
        // The enemies stand 1.0, 1.7 and 2.4 units ahead, all on the line of fire.
        for (int i = 0; i < 3; ++i) line.push_back(SpawnEnemy(from + Vector3{1.0f + 0.7f * i, 0.0f, 0.0f}));
        auto* bullet = Fire<BouncingBullet>(*staff);
        StepSeconds(1.0f);
        EXPECT_EQ(line[0]->hits.size(), 1u) << "EffectHit " << effectHit;
        EXPECT_TRUE(line[1]->hits.empty() && line[2]->hits.empty()) << "EffectHit " << effectHit;
        EXPECT_FALSE(Live(*bullet));
        Clear(line);
    }
}

TEST_F(SpecialBulletTest, AnExplosiveBulletThatHitsNothingBlowsUpWhereItsFlightEnds) {
    auto* rocket = Mount<RangeWeapon>("Rocket_Launcher");
    stats->SlowHit.Setvalue(20.0f);
    struct Case {
        float radiusBonus;
        bool farStruck;
    };
    for (const Case& c : {Case{0.0f, false}, Case{50.0f, true}}) {
        // ExploseRange is the full width of the blast: 2.2 × 100 / 100 = 2.2 gives the radius 1.1,
        // and 2.2 × 150 / 100 = 3.3 gives 1.65.
        stats->ExploseRadius.Setvalue(c.radiusBonus);
        // Radius 1.1 without the bonus and 1.65 with it; the far enemy's edge is 1.32 from the blast.
        ASSERT_FLOAT_EQ(rocket->ExploseRange(), 2.2f * (c.radiusBonus + 100.0f) / 100.0f);
        const float distance = rocket->UnitRange() * WeaponBullet::FLIGHT_RANGE_FACTOR;
        const Vector3 end = rocket->firePos->position() + Vector3{distance, 0.0f, 0.0f};
        // Both enemies stand to the side of the point where the flight ends, 0.8 and 1.6 units off
        // the line, so the blast reaches them and not the rocket itself.
        std::vector<TestEnemy*> beside{SpawnEnemy(end + Vector3{0.0f, 0.8f, 0.0f}),
                                       SpawnEnemy(end + Vector3{0.0f, 1.6f, 0.0f})};
        // The shot is fired as critical on purpose: otherwise the check that the blast is not
        // critical would prove nothing.
        auto* bullet = Fire<ExploseBullet>(*rocket, true);
        const float flight = distance / rocket->bulletSpeed;
        // The first check comes 0.1 s before the computed end and the next 0.1 s after it, which
        // pins the blast to the end of the flight.
        StepSeconds(flight - 0.1f);
        EXPECT_TRUE(beside[0]->hits.empty()) << "nothing before the flight ends";
        StepSeconds(0.2f);
        EXPECT_FALSE(Live(*bullet));
        ASSERT_EQ(beside[0]->hits.size(), 1u) << "bonus " << c.radiusBonus;
        EXPECT_FLOAT_EQ(beside[0]->hits[0].value, bullet->bulletDamage);
        EXPECT_FALSE(beside[0]->hits[0].crit) << "blasts are never critical";
        EXPECT_EQ(beside[0]->slows.size(), 1u) << "on-hit effects after the blast";
        EXPECT_EQ(beside[1]->hits.size(), c.farStruck ? 1u : 0u) << "bonus " << c.radiusBonus;
        EXPECT_EQ(beside[1]->slows.size(), c.farStruck ? 1u : 0u);
        Clear(beside);
    }
}

TEST_F(SpecialBulletTest, AnExplosiveBulletBlowsUpOnceAtItsFirstHit) {
    auto* grenade = Mount<RangeWeapon>("Grenade");
    // A slow on hit leaves a record in the enemy's slows, which makes the on-hit effects countable
    // beside the damage.
    stats->SlowHit.Setvalue(20.0f);
    const Vector3 from = grenade->firePos->position();
    // Two enemies touched in the same step, one beside them inside the blast, one further on the line.
    std::vector<TestEnemy*> enemies{
        SpawnEnemy(from + Vector3{1.5f, 0.0f, 0.0f}), SpawnEnemy(from + Vector3{1.5f, 0.0f, 0.0f}),
        SpawnEnemy(from + Vector3{1.5f, 0.6f, 0.0f}), SpawnEnemy(from + Vector3{3.5f, 0.0f, 0.0f})};
    auto* bullet = Fire<ExploseBullet>(*grenade);
    ASSERT_TRUE(StepUntil([&] { return !enemies[0]->hits.empty(); }, 120));
    EXPECT_FALSE(Live(*bullet)) << "blown up at once";
    StepSeconds(1.0f);
    // The first two touch the bullet and also stand in its blast, yet the count must be one. A
    // contact hit on top of the blast, or a second blast for the second contact, would make it
    // two.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(enemies[i]->hits.size(), 1u) << "enemy " << i;
        EXPECT_EQ(enemies[i]->slows.size(), 1u) << "enemy " << i;
    }
    // This enemy is on the line of fire, so a grenade that flew on after its blast would have
    // struck it.
    EXPECT_TRUE(enemies[3]->hits.empty());
}

TEST_F(SpecialBulletTest, AMolotovFireStrikesAtOnceAndEverySecondForFiveSeconds) {
    stats->BurningDamage.Setvalue(50.0f);
    stats->SlowHit.Setvalue(20.0f);
    TestEnemy* enemy = nullptr;
    MolotovBullet* bottle = BreakMolotovOn(enemy);
    ASSERT_TRUE(bottle->explosed);
    EXPECT_FALSE(bottle->icon->enabled()) << "the bottle is broken";
    AnimationEffect* fire = bottle->currentFx.get();
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->transform().localScale().x, bottle->ExploseRange());
    // The burning bonus of 50 raises the strike to 150 percent of the bullet's damage, hence the
    // factor 1.5.
    const float strike = bottle->bulletDamage * 1.5f;
    EXPECT_EQ(enemy->hits.size(), 1u) << "a strike at once";
    // Strikes fall at 0, 1, 2, 3 and 4 s after the break. Sampling at 0.5, 1.5 and so on up to 4.5
    // s keeps each check half a second away from a strike, so a frame of drift cannot change the
    // count.
    for (size_t second = 0; second < 5; ++second) {
        StepSeconds(second == 0 ? 0.5f : 1.0f);
        ASSERT_EQ(enemy->hits.size(), second + 1) << "at " << second << ".5 s";
        EXPECT_FLOAT_EQ(enemy->hits.back().value, strike);
        EXPECT_FALSE(enemy->hits.back().crit);
        EXPECT_FLOAT_EQ(enemy->hits.back().pushBack, 0.0f);
        EXPECT_TRUE(Live(*bottle));
        EXPECT_FALSE(fire->inPool()) << "the fire shows while it burns, " << second << ".5 s";
    }
    EXPECT_TRUE(enemy->slows.empty()) << "the fire grants no on-hit effects";
    // The place is read while the bottle is still burning, since the effects it leaves behind are
    // compared with it after the bottle has gone.
    const Vector3 place = bottle->transform().position();
    // From 4.5 s the fire has about half a second left. Its end must not add a sixth strike.
    ASSERT_TRUE(StepUntil([&] { return !Live(*bottle); }, 60));
    EXPECT_TRUE(fire->inPool()) << "the fire goes out with the bottle";
    EXPECT_EQ(enemy->hits.size(), 5u) << "the end strikes no more";
    for (const char* after : {FADE_FX, GROUND_FX}) {
        std::vector<AnimationEffect*> left = LiveEffects(after);
        ASSERT_EQ(left.size(), 1u) << after;
        EXPECT_NEAR(Vector3::Distance(left[0]->transform().position(), place), 0.0f, 1e-4f);
    }
    StepSeconds(2.0f);
    EXPECT_EQ(enemy->hits.size(), 5u);
}

TEST_F(SpecialBulletTest, AMolotovFireDoesNotStrikeWhileTheRunIsPaused) {
    TestEnemy* enemy = nullptr;
    MolotovBullet* bottle = BreakMolotovOn(enemy);
    // At 1.5 s the strikes at 0 and 1 s have fallen, which makes two.
    StepSeconds(1.5f);
    EXPECT_EQ(enemy->hits.size(), 2u);
    // Only the game state changes here, not the time scale, so the fire's time goes on. The two
    // seconds lead to 3.5 s and pass the strikes due at 2 and 3 s, which are lost rather than put
    // off.
    game->SetState(GameState::Pause);
    StepSeconds(2.0f);
    EXPECT_EQ(enemy->hits.size(), 2u) << "no strikes at 2 and 3 s";
    game->SetState(GameState::Gameplay);
    // This leads to 4.5 s and takes in the strike at 4 s, the third to land. One more second
    // passes the end at 5 s.
    StepSeconds(1.0f);
    EXPECT_EQ(enemy->hits.size(), 3u);
    StepSeconds(1.0f);
    EXPECT_FALSE(Live(*bottle)) << "the pause does not stretch the fire";
}

TEST_F(SpecialBulletTest, AMolotovFireDoesNotStrikeBetweenDaysAndStillGoesOut) {
    TestEnemy* enemy = nullptr;
    MolotovBullet* bottle = BreakMolotovOn(enemy);
    AnimationEffect* fire = bottle->currentFx.get();
    ASSERT_NE(fire, nullptr);
    // The day's time is cut short once the fire is already burning, so the day ends in the middle
    // of it.
    game->timeLeft = 1;
    ASSERT_TRUE(StepUntil([&] { return game->State != GameState::Gameplay; }, 70));
    // How many strikes land before the day ends depends on the timing, so the count is remembered
    // and later compared instead of being fixed.
    const size_t beforeDayEnd = enemy->hits.size();
    EXPECT_GE(beforeDayEnd, 1u);
    StepSeconds(3.0f);
    EXPECT_FALSE(bottle->parentWeapon) << "the weapons are taken off at the day's end";
    EXPECT_TRUE(Live(*bottle));
    // Together with the 3 s before, 5.5 s have passed since the day's end, more than the fire's
    // whole five seconds.
    StepSeconds(2.5f);
    EXPECT_EQ(enemy->hits.size(), beforeDayEnd);
    EXPECT_FALSE(Live(*bottle));
    EXPECT_TRUE(fire->inPool());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpecialBulletTest, AMolotovBreaksWhereItsFlightEndsAndThenIgnoresContacts) {
    auto* molotov = Mount<RangeWeapon>("Molotov");
    auto* bottle = Fire<MolotovBullet>(*molotov);
    bottle->rotateAngle = 360.0f;
    // Launched again from where it is, for the spin just set.
    bottle->ShotBullet();
    EXPECT_TRUE(bottle->icon->enabled());
    const Vector3 start = bottle->transform().position();
    const float flight = bottle->MaxDistance() / bottle->BulletSpeed();
    StepSeconds(flight * 0.5f);
    // Half the flight gives half of the 360 degrees. The tolerance is the turn made in two frames:
    // 360 / flight degrees a second, times 2 × FRAME.
    EXPECT_NEAR(Helper::Get360Angle(bottle->transform().rotation()), 180.0f, 360.0f * 2.0f * FRAME / flight);
    EXPECT_FALSE(bottle->explosed);
    ASSERT_TRUE(StepUntil([&] { return bottle->explosed; }, static_cast<int>(flight / FRAME)));
    EXPECT_NEAR(Vector3::Distance(bottle->transform().position(), start), bottle->MaxDistance(), 1e-3f);
    // The walker arrives after the strike made at the break, and the next one is due a second
    // after it. Half a second brings nothing; the further 0.6 s lead to about 1.1 s and take in
    // that one strike.
    TestEnemy* walker = SpawnEnemy(bottle->transform().position());
    StepSeconds(0.5f);
    EXPECT_TRUE(walker->hits.empty()) << "walking into the fire is no hit of its own";
    EXPECT_TRUE(bottle->explosed);
    StepSeconds(0.6f);
    EXPECT_EQ(walker->hits.size(), 1u) << "only the fire's strike";
}

TEST_F(SpecialBulletTest, PuttingAMolotovAwayEarlyPutsOutItsFire) {
    for (bool clearPools : {false, true}) {
        TestEnemy* enemy = nullptr;
        MolotovBullet* bottle = BreakMolotovOn(enemy);
        // A Ref is kept instead of a raw pointer because clearing the pools may destroy the
        // effect, and the check below must be able to ask whether it still exists.
        Ref<AnimationEffect> fire = bottle->currentFx;
        ASSERT_TRUE(fire);
        if (clearPools) {
            pooler->ClearPool();
        } else {
            bottle->Despawn();
        }
        Step();
        EXPECT_TRUE(!fire || fire->inPool()) << (clearPools ? "pools cleared" : "despawned");
        StepSeconds(5.0f);
        // The one hit is the strike made when the bottle broke. Five more seconds would have
        // brought the others, had the fire gone on.
        EXPECT_EQ(enemy->hits.size(), 1u);
        scene().Destroy(&enemy->gameObject());
        Step();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpecialBulletTest, ABoomerangFliesBackToWhereThePlayerIsWhenItTurns) {
    auto* boomerang = Mount<RangeWeapon>("Boomerang");
    auto* bullet = Fire<BoomerangBullet>(*boomerang);
    const float flight = bullet->MaxDistance() / bullet->BulletSpeed();
    StepSeconds(flight * 0.5f);
    const Vector3 moved{0.0f, 3.0f, 0.0f};
    // The player moves while the boomerang is still on its way out, so a return point taken at the
    // shot would be the wrong one.
    player->transform().SetPosition(moved);
    StepSeconds(flight * 0.5f + 0.05f);
    ASSERT_TRUE(Live(*bullet)) << "it comes back in sight";
    Vector3 last = bullet->transform().position();
    int backFrames = 0;
    while (Live(*bullet) && backFrames < 600) {
        // Holds the position before the step that ends the flight. It must lie within two frames
        // of travel from the player, which shows that the boomerang flew back and did not jump.
        last = bullet->transform().position();
        Step();
        ++backFrames;
    }
    EXPECT_FALSE(Live(*bullet));
    EXPECT_LT(Vector3::Distance(last, moved), bullet->BulletSpeed() * 2.0f * FRAME);
    EXPECT_NEAR(Vector3::Distance(bullet->transform().position(), moved), 0.0f, 1e-3f);
}

TEST_F(SpecialBulletTest, ABoomerangHitsOnTheWayOutAndBackWithinItsPiercing) {
    auto* boomerang = Mount<RangeWeapon>("Boomerang");
    struct Case {
        int32_t piercing;
        size_t hits;
    };
    // With piercing 0 the first touch ends the flight, one hit. With piercing 3 the enemy is hit
    // once going out and once coming back, two hits, since the way back may strike it again.
    for (const Case& c : {Case{0, 1}, Case{3, 2}}) {
        boomerang->piecrcingBase = c.piercing;
        auto* bullet = Fire<BoomerangBullet>(*boomerang);
        // Just short of the turning point, where the ways out and back still cross the same enemy.
        const Vector3 turn = bullet->transform().position() + Vector3{bullet->MaxDistance(), 0.0f, 0.0f};
        std::vector<TestEnemy*> enemy{SpawnEnemy(turn - Vector3{0.8f, 0.0f, 0.0f})};
        // The time for the way out and the way back, with 0.2 s to spare.
        StepSeconds(2.0f * bullet->MaxDistance() / bullet->BulletSpeed() + 0.2f);
        EXPECT_FALSE(Live(*bullet));
        EXPECT_EQ(enemy[0]->hits.size(), c.hits) << "piercing " << c.piercing;
        Clear(enemy);
    }
}

TEST_F(SpecialBulletTest, ADarkSoulArrowWandersTurnedAlongItsPathForEffectHitSeconds) {
    auto* bow = Mount<BowWeapon>("Soul_Bow");
    bow->effectHitBase = 2;
    auto* arrow = Fire<DarkSoulBowBullet>(*bow);
    const Vector3 start = arrow->transform().position();
    Vector3 previous = start;
    float farthest = 0.0f;
    // An effect hit of 2 means two seconds of flight. The loop watches the first 1.9 s, and the
    // 0.2 s after it pass the end.
    for (int frame = 0; frame < static_cast<int>(1.9f / FRAME); ++frame) {
        Step();
        const Vector3 position = arrow->transform().position();
        const Vector3 step = position - previous;
        previous = position;
        farthest = std::max(farthest, Vector3::Distance(position, start));
        // A step of almost no length has no usable direction, and dividing by its length would
        // spoil the comparison.
        if (step.Magnitude() < 1e-4f) continue;
        const Vector3 along = step * (1.0f / step.Magnitude());
        const Vector3 right = arrow->transform().right();
        // The dot product of two unit vectors is the cosine of the angle between them, so above
        // 0.999 the arrow points within about 2.6 degrees of its motion.
        ASSERT_GT(right.x * along.x + right.y * along.y, 0.999f) << "frame " << frame;
    }
    EXPECT_GT(farthest, 1.0f) << "it does move";
    EXPECT_TRUE(Live(*arrow));
    StepSeconds(0.2f);
    EXPECT_FALSE(Live(*arrow));
}

TEST_F(SpecialBulletTest, ADarkSoulArrowAtItsPathsEndLeavesNoTimerForItsNextFlight) {
    auto* bow = Mount<BowWeapon>("Soul_Bow");
    bow->effectHitBase = 2;
    // At this speed the path runs out within a second, ahead of the two seconds that the effect
    // hit allows.
    bow->bulletSpeed = 500.0f;
    auto* first = Fire<DarkSoulBowBullet>(*bow);
    ASSERT_TRUE(StepUntil([&] { return !Live(*first); }, static_cast<int>(1.0f / FRAME)))
        << "the path ends before the time";
    // Now slow, so that time ends the flight and not the path: alive at 1.5 s, gone by 2.1 s.
    bow->bulletSpeed = 1.0f;
    auto* second = Fire<DarkSoulBowBullet>(*bow);
    // The same object must fly twice, since a timer left over from the first flight could only
    // harm the arrow that started it.
    ASSERT_EQ(second, first) << "the same pooled arrow";
    StepSeconds(1.5f);
    EXPECT_TRUE(Live(*second)) << "the first flight's timer is gone";
    StepSeconds(0.6f);
    EXPECT_FALSE(Live(*second));
}

TEST_F(SpecialBulletTest, AMagicWandBoltBurnsWhatItHits) {
    auto* wand = Mount<RangeWeapon>("Fire_Wand");
    TestEnemy* enemy = SpawnEnemy(wand->firePos->position() + Vector3{1.5f, 0.0f, 0.0f});
    auto* bolt = Fire<MagicWandBullet>(*wand);
    const float damage = bolt->bulletDamage;
    ASSERT_GT(damage, 0.0f);
    StepSeconds(0.5f);
    ASSERT_EQ(enemy->burns.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->burns[0], damage);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->hits[0].value, damage);
    // The enemy is removed because the can takes the same place, 1.5 units ahead of the fire
    // point.
    scene().Destroy(&enemy->gameObject());
    Step();

    TestCan* can = SpawnCan(wand->firePos->position() + Vector3{1.5f, 0.0f, 0.0f});
    Fire<MagicWandBullet>(*wand);
    StepSeconds(0.5f);
    ASSERT_EQ(can->burns.size(), 1u);
    EXPECT_FLOAT_EQ(can->burns[0], damage);
    // The burning was merely recorded by TestCan, so the hit points fall by the one direct hit.
    EXPECT_FLOAT_EQ(can->currentHP, CAN_HP - damage);
}

TEST_F(SpecialBulletTest, ALightningLineIsCentredTurnedAndStretchedBetweenItsEnds) {
    const Sprite* sprite = engine.renderer().sprites().Find("fx_spark_0");
    ASSERT_NE(sprite, nullptr);
    const float width = sprite->worldSize().x;
    ASSERT_GT(width, 0.0f);
    GameObject* go = scene().CreateGameObject("lightning");
    auto* line = go->AddComponent<LightningTrail>();
    line->spr = go->AddComponent<SpriteRenderer>();
    line->spr->SetSprite(*sprite);
    // A height other than 1 shows whether SetLine leaves the y scale alone.
    go->transform().SetLocalScale({1.0f, 0.7f, 1.0f});
    struct Case {
        Vector3 start;
        Vector3 end;
        Vector3 right;
    };
    // The first line spans 3 by 4 units: length 5, middle (2.5, 3) and direction (0.6, 0.8). The
    // next two run straight down and straight left. The last has no length, so its x scale must be
    // 0 and its direction falls back to +x, even though the line before it pointed to -x.
    for (const Case& c : {Case{{1.0f, 1.0f, 0.0f}, {4.0f, 5.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
                          Case{{2.0f, 3.0f, 0.0f}, {2.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
                          Case{{-1.0f, 0.5f, 0.0f}, {-3.0f, 0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                          Case{{2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}) {
        line->SetLine(c.start, c.end);
        const Vector3 mid = (c.start + c.end) * 0.5f;
        EXPECT_NEAR(Vector3::Distance(go->transform().position(), mid), 0.0f, 1e-5f);
        const Vector3 right = go->transform().right();
        EXPECT_NEAR(right.x, c.right.x, 1e-3f);
        EXPECT_NEAR(right.y, c.right.y, 1e-3f);
        EXPECT_NEAR(go->transform().localScale().x * width, Vector3::Distance(c.start, c.end), 1e-4f);
        EXPECT_FLOAT_EQ(go->transform().localScale().y, 0.7f) << "the height is kept";
    }
}

}  // namespace
