/*
 * Plays the bot's steering against real bullets, warning zones and enemies, and judges it by the
 * hero's lost health and the distances kept. The fixture prepares a day, then each frame lets the
 * pilot steer before the world steps, so a danger spawned by a test is seen before it first moves.
 * Further tests check that steering allocates nothing in a running fight and that the thumb
 * presses again after a popup took its press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/ArenaPilot.h"
#include "app/DayWorld.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/CircleCollider2D.h"
#include "render/AllocationCounter.h"
#include "services/Helper.h"

namespace {

// Unit vector at an angle counted from the positive x axis towards positive y: 0 gives (1, 0) and
// 90 gives about (0, 1).
Vector2 FromAngle(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), std::sin(a)};
}

// The bot's thumb on the stick in a day of play; each test sends dangers at the hero and plays frames
// as the headless host does: the bot acts, then the world moves.
class AutoplayArenaPilotTest : public DayWorld {
protected:
    void SetUp() override {
        // The base prepares the day first; the health read last is the baseline that Lost measures
        // against.
        DayWorld::SetUp();
        pilot.StartDay();
        hp = world.player().CurrentHp();
    }

    // Read afresh on each call, so the centre follows the hero as it moves; keep a copy where a
    // starting place is needed.
    Shape2D Body() { return world.player().gameObject().GetComponent<CircleCollider2D>()->WorldShape(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            pilot.Steer();
            world.Step();
        }
    }
    EnemyBullet* Shoot(const std::string& kind, const Vector2& from, const Vector2& dir, float speed) {
        EnemyBullet* bullet = EnemyPool::SpawnEnemyBullet(*world.scene().FindTemplate(kind), from.ToVector3());
        bullet->InitBullet(10.0f, speed, nullptr, dir);
        return bullet;
    }
    EnemyZoneDamage* Warn(const std::string& kind, const Vector2& at, float delay, float angle) {
        auto* zone =
            Helper::Spawn<EnemyZoneDamage>(*world.scene().FindTemplate(kind), at.ToVector3(), nullptr);
        zone->InitKillZone(nullptr, 10.0f, delay, 1.0f, angle, false);
        return zone;
    }
    // Counts from SetUp and not from the current case, so damage in one case of a loop still shows
    // in the later ones.
    float Lost() { return hp - world.player().CurrentHp(); }

    // Built from the base class's world, which exists before this member is initialised.
    ArenaPilot pilot{world.engine()};
    float hp = 0.0f;
};

TEST_F(AutoplayArenaPilotTest, StepsOutOfTheLineOfABulletHeadingAtTheHero) {
    struct Case {
        const char* kind;
        float fromDegrees;
        float distance;
        float speed;
    };
    for (const Case& c :
         {Case{"EBullet_Acid", 0.0f, 4.0f, 4.0f}, Case{"EBullet_Acid", 90.0f, 3.0f, 4.0f},
          Case{"EBullet_Shuriken", 200.0f, 6.0f, 8.5f}, Case{"EBullet_Arrow", 300.0f, 5.0f, 7.5f}}) {
        SCOPED_TRACE(std::string(c.kind) + " from " + std::to_string(c.fromDegrees));
        const Vector2 from = Body().center + FromAngle(c.fromDegrees) * c.distance;
        EnemyBullet* bullet = Shoot(c.kind, from, Body().center - from, c.speed);
        float nearest = c.distance;
        // Watches for at most 120 frames and stops once the bullet is inactive. The distance is
        // sampled after each step, as the closest approach may lie in the middle of the flight.
        for (int i = 0; i < 120 && bullet->gameObject().activeSelf(); ++i) {
            Frames(1);
            nearest =
                std::min(nearest, (Vector2(bullet->transform().position()) - Body().center).Magnitude());
        }
        // Two circles touch when their centres are as far apart as their radii together, so the
        // gap must stay above that sum.
        EXPECT_GT(nearest, bullet->radius + Body().radius);
        EXPECT_EQ(Lost(), 0.0f);
        pilot.ReleaseStick();
        // Lets the world run without steering, so the next bullet is aimed from wherever the hero
        // has ended up.
        world.Step(60);
    }
}

// The way out of a long turned box is across it: running along it takes too long.
TEST_F(AutoplayArenaPilotTest, LeavesAWarningZoneBeforeItStrikes) {
    struct Case {
        const char* kind;
        Vector2 offset;
        float delay;
        float angle;
    };
    for (const Case& c :
         {Case{"Zone_Slam", {0.0f, 0.0f}, 1.0f, 0.0f}, Case{"Zone_Slam", {0.6f, -0.4f}, 0.9f, 0.0f},
          Case{"Zone_Cleaver", {0.0f, 0.0f}, 0.55f, 30.0f},
          Case{"Zone_Cleaver", {0.3f, 0.2f}, 0.55f, 120.0f}}) {
        SCOPED_TRACE(std::string(c.kind) + " turned " + std::to_string(c.angle));
        EnemyZoneDamage* zone = Warn(c.kind, Body().center + c.offset, c.delay, c.angle);
        // Comparing with the loss before this zone keeps an earlier case's damage from being
        // blamed on it.
        const float before = Lost();
        // The cast drops a fraction of a frame, and five more frames carry the play past the
        // strike.
        Frames(static_cast<int>(c.delay / TestWorld::FRAME) + 5);
        EXPECT_FALSE(zone->gameObject().activeSelf()) << "it has struck";
        EXPECT_EQ(Lost(), before);
        pilot.ReleaseStick();
        world.Step(30);
    }
}

TEST_F(AutoplayArenaPilotTest, KeepsOffTheLineOfARedCharger) {
    const Vector2 from = Body().center + Vector2{4.0f, 0.5f};
    Enemy* boar = EnemyPool::SpawnEnemy(*world.scene().FindTemplate("Boar"), from.ToVector3());
    Frames(150);
    // The boar starts about 4.03 units from the hero. Requiring it to travel over 3 units proves
    // that there was a charge to avoid, so zero damage means something.
    EXPECT_GT((Vector2(boar->transform().position()) - from).Magnitude(), 3.0f) << "it has charged";
    EXPECT_EQ(Lost(), 0.0f);
}

// The boss chases the hero, who keeps its sword on the boss and its body off the boss's.
TEST_F(AutoplayArenaPilotTest, FightsABossWithinReachWithoutTouchingIt) {
    Enemy* boss = EnemyPool::SpawnEnemy(*world.scene().FindTemplate("Boss_King"),
                                     (Body().center + Vector2{6.0f, 0.0f}).ToVector3());
    const float touch =
        boss->gameObject().GetComponent<CircleCollider2D>()->WorldShape().radius + Body().radius;
    float nearest = 6.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        nearest = std::min(nearest, (Vector2(boss->transform().position()) - Body().center).Magnitude());
    }
    // Lost health on the boss rules out a pilot that stays unharmed by simply keeping away.
    EXPECT_LT(boss->CurrentHp(), boss->MaxHP());
    EXPECT_GT(nearest, touch);
    EXPECT_EQ(Lost(), 0.0f);
}

TEST_F(AutoplayArenaPilotTest, WatchingAFightAllocatesNothingOnceRunning) {
    EnemyPool::SpawnEnemy(*world.scene().FindTemplate("Boar"),
                       (Body().center + Vector2{5.0f, 0.0f}).ToVector3());
    // Twelve bullets, 30 degrees apart on a circle of radius 7, close in from all round. At speed
    // 1 they stay in flight long enough to keep the pilot busy through the count.
    for (int i = 0; i < 12; ++i) {
        const Vector2 from = Body().center + FromAngle(30.0f * static_cast<float>(i)) * 7.0f;
        Shoot("EBullet_Acid", from, Body().center - from, 1.0f);
    }
    Warn("Zone_Storm", Body().center + Vector2{-2.0f, 2.0f}, 5.0f, 0.0f);
    Frames(60);
    size_t allocations = 0;
    for (int i = 0; i < 60; ++i) {
        // The counter brackets Steer alone, so allocations made by the world's own step are left
        // out.
        const size_t before = AllocationCounter::count();
        pilot.Steer();
        allocations += AllocationCounter::count() - before;
        world.Step();
    }
    EXPECT_EQ(allocations, 0u);
}

class AutoplayArenaPilotUnderAPopupTest : public AutoplayArenaPilotTest {
protected:
    // Leaves the consent popup open after SetUp, so that it can catch the first press.
    bool AnswersConsentFirst() const override { return false; }
};

// The thumb's press lands on the popup, so the joystick never hears it; once the popup has gone, the
// bot lifts its thumb and presses again.
TEST_F(AutoplayArenaPilotUnderAPopupTest, PressesAgainWhenAScreenTookThePress) {
    EnemyPool::SpawnEnemy(*world.scene().FindTemplate("Slime"),
                       (Body().center + Vector2{8.0f, 0.0f}).ToVector3());
    const Vector2 start = Body().center;
    Frames(30);
    // The hero must not have moved at all; otherwise the later movement would not prove a second
    // press.
    ASSERT_EQ(Body().center, start) << "the popup has the press";
    AnswerConsent();
    Frames(30);
    EXPECT_GT((Body().center - start).Magnitude(), 1.0f);
}

}  // namespace
