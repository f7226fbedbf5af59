/*
 * Takes single enemies through spawning, damage, timed effects, death and reuse, and checks what
 * the player, the spawner's count and the kill statistics show afterwards. The fixture rebuilds
 * the whole world for every test. A test makes a kind from a config, spawns it through the pool
 * and then either calls the enemy directly or advances time in steps of 1/60 s. Time moves only
 * inside Seconds and Frames, so a value read straight after a call is that call's immediate
 * effect.
 */
#include "enemies/EnemyWorld.h"

namespace {

class EnemyTest : public EnemyWorld {
protected:
    // Far enough from the player at the origin that nothing touches it.
    static constexpr Vector3 AWAY{10.0f, 0.0f, 0.0f};

    // The kind has speed 0, so a change of position in a test that uses it comes from a push and
    // not from walking.
    Enemy* Spawn(float hp = 10.0f) { return SpawnAt(Kind(Config("Dummy", hp)), AWAY); }
};

TEST_F(EnemyTest, StatsAreScaledByTheDay) {
    // Set before the spawn: hit points become 10 x 1.5 = 15 and damage 4 x 2 = 8, while speed 2
    // and weight 3 must come through unscaled.
    stats->configWave.hpMul = 1.5f;
    stats->configWave.dmgMul = 2.0f;
    EnemyDataConfig config = Config("Scaled", 10.0f, 2.0f);
    config.enemyStats.Damage = 4.0f;
    config.enemyStats.weight = 3.0f;
    config.impactInterval = 0.7f;
    Enemy* enemy = SpawnAt(Kind(config), AWAY);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 15.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 15.0f);
    EXPECT_FLOAT_EQ(enemy->impactDamage, 8.0f);
    EXPECT_FLOAT_EQ(enemy->MoveSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(enemy->Mass(), 3.0f);
    EXPECT_EQ(enemy->impactZone->Owner, enemy);
    EXPECT_FLOAT_EQ(enemy->impactZone->impactDamage, 8.0f);
    EXPECT_FLOAT_EQ(enemy->impactZone->impactInterval, 0.7f);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_EQ(enemy->EnemyId(), "Scaled");
    EXPECT_EQ(spawner->CurrentEnemy(), 1);
}

TEST_F(EnemyTest, CriticalHitsCountTwiceAndOnlyDamageBelowZeroKills) {
    Enemy* enemy = Spawn(20.0f);
    // The last argument makes the hit critical: 7 counts as 14 and leaves 6 of 20.
    enemy->TakeDamage(7.0f, 0.0f, nullptr, false, true);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 6.0f);
    enemy->TakeDamage(6.0f, 0.0f, nullptr, false, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 0.0f);
    EXPECT_TRUE(enemy->IsAlive()) << "exactly 0 hit points is still alive";
    // Negative damage heals: 0 + 50 is cut to 20, and the hit of 20 that follows brings it back to
    // exactly 0, so the final 0.01 alone decides the death.
    enemy->TakeDamage(-50.0f, 0.0f, nullptr, false, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 20.0f) << "healing stops at the maximum";
    enemy->TakeDamage(20.0f, 0.0f, nullptr, false, false);
    EXPECT_TRUE(enemy->IsAlive());
    enemy->TakeDamage(0.01f, 0.0f, nullptr, false, false);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(enemy->inPool());
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
}

TEST_F(EnemyTest, DeathIsReportedOnceAndPaysTheKill) {
    Enemy* enemy = Spawn(5.0f);
    int reported = 0;
    enemy->OnEnemyDie.Connect([&reported](Enemy*) { ++reported; });
    const int events = CountEvents(Constant::ON_ENEMY_DIE, [&] {
        enemy->TakeDamage(50.0f, 0.0f, nullptr, false, false);
        // The enemy is already dead here, so neither this hit nor the kill after it may raise the
        // signal, the event or the kill count again.
        enemy->TakeDamage(50.0f, 0.0f, nullptr, false, false);
        enemy->InstanceKill();
    });
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(stats->CurrentKill(), 1);
}

TEST_F(EnemyTest, AnEnemyThatDropsNothingDiesWithoutReward) {
    EnemyDataConfig config = Config("Decoy", 5.0f);
    config.dontDropOnDie = true;
    Enemy* enemy = SpawnAt(Kind(config), AWAY);
    const int events = CountEvents(Constant::ON_ENEMY_DIE, [&] { enemy->InstanceKill(); });
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(stats->CurrentKill(), 0);
}

TEST_F(EnemyTest, InstanceKillIgnoresHitPoints) {
    Enemy* enemy = Spawn(1e6f);
    enemy->InstanceKill();
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
}

TEST_F(EnemyTest, ABurnTicksFiveTimesAndANewBurnReplacesIt) {
    Enemy* enemy = Spawn(1000.0f);
    // A tick is a quarter of the given damage, so 20 deals five ticks of 5, 25 in all.
    enemy->AddBurning(20.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 995.0f) << "the first quarter lands at once";
    // Stopping half a second after the last tick keeps the check clear of frame rounding.
    Seconds(4.5f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 975.0f) << "then at 1, 2, 3 and 4 seconds";
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 975.0f) << "and no more";

    enemy->AddBurning(20.0f);
    // Ticks at 0, 1 and 2 seconds take 15 from 975. Had the old burn kept running beside the new
    // one, its two remaining ticks would cost 10 more and the last check would read 940.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 960.0f);
    enemy->AddBurning(8.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 958.0f);
    Seconds(6.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), 950.0f)
        << "the second burn alone: 2 now and at each of the next four seconds";
}

TEST_F(EnemyTest, ABurnThatKillsStopsAndLeavesNothingForTheNextLife) {
    const Template& kind = Kind(Config("Kindling", 10.0f));
    Enemy* enemy = SpawnAt(kind, AWAY);
    enemy->AddBurning(20.0f);
    // Ticks of 5 bring 10 hit points to 5 at once, to 0 after one second, which is still alive,
    // and below zero after two.
    Seconds(2.5f);
    EXPECT_FALSE(enemy->IsAlive());
    Enemy* again = SpawnAt(kind, AWAY);
    ASSERT_EQ(again, enemy) << "the pool hands the same object out again";
    // Long enough for the first burn's unused ticks to have fallen due, so a timer left from the
    // old life would show as lost hit points.
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(again->CurrentHp(), 10.0f);
    EXPECT_FALSE(again->burnFx);
}

TEST_F(EnemyTest, ASlowLastsThreeSecondsAndANewOneRestartsIt) {
    Enemy* enemy = SpawnAt(Kind(Config("Walker", 10.0f, 2.0f)), AWAY);
    enemy->AddSlowHit(30.0f);
    EXPECT_FLOAT_EQ(enemy->MoveSpeed(), 1.4f);
    Seconds(2.0f);
    // Slows don't stack: 50 percent is taken from the base speed 2 and gives 1.0, where stacking
    // on 1.4 would give 0.7. The new slow ends 5 seconds after the first began, between the two
    // later checks.
    enemy->AddSlowHit(50.0f);
    EXPECT_FLOAT_EQ(enemy->MoveSpeed(), 1.0f);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(enemy->MoveSpeed(), 1.0f) << "4.5 s after the first slow, the second still holds";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(enemy->MoveSpeed(), 2.0f);
}

TEST_F(EnemyTest, ADeadEnemyIgnoresDamageBurnsAndSlows) {
    Enemy* enemy = Spawn(5.0f);
    enemy->InstanceKill();
    // Read after the kill, so the test doesn't depend on what value InstanceKill leaves behind.
    const float hp = enemy->CurrentHp();
    enemy->TakeDamage(1.0f, 40.0f, nullptr, false, false);
    enemy->AddBurning(100.0f);
    enemy->AddSlowHit(50.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHp(), hp);
    EXPECT_FALSE(enemy->slowHit);
    EXPECT_EQ(engine().scheduler().timerCount(), 0u);
}

TEST_F(EnemyTest, AReusedEnemyStartsFreshWithoutStaleSubscriptions) {
    const Template& kind = Kind(Config("Recycled", 10.0f, 2.0f));
    Enemy* enemy = SpawnAt(kind, AWAY);
    // Leaves the enemy hurt, slowed and using a skill, then lets the end of the wave return it to
    // the pool without a kill. The second life must show none of this.
    enemy->TakeDamage(4.0f, 0.0f, nullptr, false, false);
    enemy->AddSlowHit(40.0f);
    enemy->UseSkill(true);
    spawner->EndWave();
    EXPECT_TRUE(enemy->inPool());
    EXPECT_TRUE(enemy->OnTakeDamage.empty());
    EXPECT_TRUE(enemy->OnEnemyDie.empty());

    Enemy* again = SpawnAt(kind, {-5.0f, 3.0f, 0.0f});
    ASSERT_EQ(again, enemy);
    EXPECT_FLOAT_EQ(again->CurrentHp(), 10.0f);
    EXPECT_FLOAT_EQ(again->MoveSpeed(), 2.0f);
    EXPECT_FALSE(again->IgnorePushBack());
    EXPECT_FALSE(again->IgnoreFlashHit());
    EXPECT_EQ(again->transform().parent(), &spawner->transform());
    EXPECT_EQ(again->transform().position(), (Vector3{-5.0f, 3.0f, 0.0f}));
    int reported = 0;
    again->OnEnemyDie.Connect([&reported](Enemy*) { ++reported; });
    // A subscription kept from the first life would make this count 2.
    const int events = CountEvents(Constant::ON_ENEMY_DIE, [&] { again->InstanceKill(); });
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(events, 1) << "the run manager hears each life once";
}

TEST_F(EnemyTest, ContactHitsThePlayerOncePerInterval) {
    EnemyDataConfig config = Config("Toucher", 10.0f);
    config.impactInterval = 1.0f;
    config.enemyStats.Damage = 3.0f;
    SpawnAt(Kind(config), {0.3f, 0.0f, 0.0f});
    // The enemy overlaps the player from the start and stands still, so contact never breaks.
    // Ending at 3.5 seconds keeps the count away from the hit due at 4.
    const int hits = CountEvents(Constant::ON_PLAYER_TAKE_DAMAGE, [&] { Seconds(3.5f); });
    EXPECT_EQ(hits, 4) << "at 0, 1, 2 and 3 seconds";
    const float perHit = 3.0f * GameManager::Instance()->GetDamageMultiple();
    EXPECT_FLOAT_EQ(player->CurrentHp(), PLAYER_HP - 4 * perHit) << "the day scales every hit";
}

TEST_F(EnemyTest, ContactNeedsTheBodiesToTouch) {
    EnemyDataConfig config = Config("Near", 10.0f);
    config.radius = 0.4f;
    // The radii 0.4 and 0.5 add up to 0.9, so 0.95 leaves a gap of 0.05 and 0.85 below overlaps by
    // as much.
    Enemy* enemy = SpawnAt(Kind(config), {0.95f, 0.0f, 0.0f});
    EXPECT_EQ(CountEvents(Constant::ON_PLAYER_TAKE_DAMAGE, [&] { Seconds(0.5f); }), 0);
    enemy->transform().SetPosition({0.85f, 0.0f, 0.0f});
    EXPECT_EQ(CountEvents(Constant::ON_PLAYER_TAKE_DAMAGE, [&] { Frames(1); }), 1);
}

TEST_F(EnemyTest, AHitPushesTheEnemyAwayFromItsSource) {
    Enemy* enemy = Spawn(1000.0f);
    // With no source given, the push points away from the player at the origin, here along +x from
    // 10.
    enemy->TakeDamage(1.0f, 40.0f, nullptr, false, false);
    Seconds(0.5f);
    EXPECT_NEAR(enemy->transform().position().x, 14.0f, 1e-3f)
        << "force 40 on mass 1: 4 units from the player";

    enemy->TakeDamage(1.0f, 2.0f, nullptr, false, false);
    Seconds(0.5f);
    EXPECT_NEAR(enemy->transform().position().x, 14.0f, 1e-3f) << "a push of 0.2 units is dropped";

    // One push from 14 would end at 18 and two at 22, beyond the edge at 40 / 2 = 20, so resting
    // at 20 shows that the second push counted too.
    enemy->TakeDamage(1.0f, 40.0f, nullptr, false, false);
    Frames(2);
    enemy->TakeDamage(1.0f, 40.0f, nullptr, false, false);
    Seconds(0.5f);
    EXPECT_NEAR(enemy->transform().position().x, MAP_WIDTH / 2, 1e-3f)
        << "the first push finishes, the second stops at the edge";
}

TEST_F(EnemyTest, AreaDamageHitsTheEnemiesInsideOnly) {
    const Template& kind = Kind(Config("Target", 100.0f));
    Enemy* inside = SpawnAt(kind, {5.0f, 5.0f, 0.0f});
    // The centre is 1.7 from the middle of a circle of radius 1.5, so only the body's own radius
    // brings it in.
    Enemy* edge = SpawnAt(kind, {6.7f, 5.0f, 0.0f});
    Enemy* outside = SpawnAt(kind, {9.0f, 5.0f, 0.0f});
    Frames(1);
    std::vector<Enemy*> hit;
    EXPECT_EQ(
        Helper::CastDamage({5.0f, 5.0f, 0.0f}, 1.5f, 10.0f, 0.0f, nullptr, nullptr, 1.0f, false, true, &hit),
        2);
    // Damage 10 takes 20 from each target because the hit counts double, as a critical one does.
    EXPECT_FLOAT_EQ(inside->CurrentHp(), 80.0f);
    EXPECT_FLOAT_EQ(edge->CurrentHp(), 80.0f) << "its body reaches into the circle";
    EXPECT_FLOAT_EQ(outside->CurrentHp(), 100.0f);
    EXPECT_EQ(hit.size(), 2u);
}

}  // namespace
