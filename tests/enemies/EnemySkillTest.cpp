/*
 * Runs enemy skills in a simulated world and checks what they do to the player, the spawner and
 * their own enemy. A test fills an EnemySkillConfig, wraps it in a kind with Armed together with
 * its damage numbers, spawns it near the player and steps the clock to just before and just after
 * the expected moments. Results are read from the counts of live bullets, zones and spawn marks,
 * the hit points the player lost and the tint of the sprite. Most waits come from interval plus
 * skillPlayTime, with about a tenth of a second of slack, so changing a setting means recomputing
 * the waits.
 */
#include "enemies/EnemyChargeSkill.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpeedIncreaseSkill.h"
#include "enemies/EnemyTeleportSkill.h"
#include "enemies/SkillWorld.h"

namespace {

class EnemySkillTest : public SkillWorld {
protected:
    // The first shot comes after interval plus windUp, since the wind-up starts once the interval
    // has passed.
    EnemySkillConfig Shooter(float interval, float windUp, const char* bullet = "EBullet_Acid") {
        EnemySkillConfig skill = Skill(EEnemySkill::EnemyShotToPlayerSkill);
        skill.bulletPrefabs = bullet;
        skill.interval = interval;
        skill.skillPlayTime = windUp;
        return skill;
    }
    EnemySkillConfig Slasher(EEnemySkill type, float windUp) {
        EnemySkillConfig skill = Skill(type);
        skill.detectRange = 8.0f;
        skill.interval = 3.0f;
        skill.skillPlayTime = windUp;
        skill.slashPrefabs = "Zone_Slash";
        return skill;
    }
};

TEST_F(EnemySkillTest, AShooterTurnsRedThenShootsTheDaysDamageAtThePlayer) {
    Enemy* shooter = SpawnAt(Armed("Spit", Shooter(1.0f, 0.5f), {10.0f, 5.0f}), {4.0f, 0.0f, 0.0f});
    // The wind-up runs from 1.0 to 1.5 s, so this is its middle. Green falls from 1 for white
    // towards 0 for red, and must be between the two.
    Seconds(1.25f);
    EXPECT_LT(Tint(shooter).g, 0.9f) << "winding up";
    EXPECT_GT(Tint(shooter).g, 0.1f) << "not red yet";
    EXPECT_EQ(Bullets(), 0u);
    Seconds(0.3f);
    EXPECT_EQ(Bullets(), 1u);
    EXPECT_EQ(Tint(shooter), Color::White()) << "the walk look returns once it has shot";
    // At 5 units a second the bullet needs about 0.8 s for the 4 units, so it has hit and gone by
    // now.
    Seconds(0.85f);
    EXPECT_FLOAT_EQ(Lost(), DayDamage(10.0f));
    EXPECT_EQ(Bullets(), 0u) << "a plain bullet stops at the player";
}

TEST_F(EnemySkillTest, AnEnemyDespawnedMidWindUpNeverFires) {
    Enemy* shooter = SpawnAt(Armed("Spit", Shooter(1.0f, 0.5f), {10.0f, 5.0f}), {4.0f, 0.0f, 0.0f});
    // Inside the wind-up, which would have fired at 1.5 s. The 3 seconds after the despawn go well
    // past that moment.
    Seconds(1.2f);
    shooter->Despawn();
    Seconds(3.0f);
    EXPECT_EQ(Bullets(), 0u);
    EXPECT_FLOAT_EQ(Lost(), 0.0f);
}

TEST_F(EnemySkillTest, BulletsFlyTwentyFiveUnitsAndPiercingOnesFlyOnThroughThePlayer) {
    // Starts above the player and flies up, so only its range can end it.
    EnemyBullet* stray = EnemyPool::SpawnEnemyBullet(Shipped("EBullet_Acid"), {0.0f, 2.0f, 0.0f});
    stray->InitBullet(5.0f, 5.0f, nullptr, {0.0f, 1.0f});
    // 4.9 s is 24.5 units and still flying; 5.1 s would be 25.5, past the limit.
    Seconds(4.9f);
    EXPECT_EQ(Bullets(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(Bullets(), 0u) << "25 units at 5 units a second";

    EnemyBullet* arrow = EnemyPool::SpawnEnemyBullet(Shipped("EBullet_Arrow"), {-3.0f, 0.0f, 0.0f});
    arrow->InitBullet(7.0f, 10.0f, nullptr, {1.0f, 0.0f});
    Seconds(1.0f);
    // Damage handed straight to InitBullet arrives unscaled, unlike that of an armed enemy, which
    // is compared through DayDamage. The single 7 also shows that a piercing bullet hurts once on
    // its way through.
    EXPECT_FLOAT_EQ(Lost(), 7.0f);
    EXPECT_EQ(Bullets(), 1u) << "a piercing bullet keeps flying";
    // From -3, one second at 10 units a second ends near 7, beyond the player at the origin.
    EXPECT_GT(arrow->transform().position().x, 5.0f);
}

TEST_F(EnemySkillTest, AChargerRushesAtThePlayerThenRestsForItsInterval) {
    EnemySkillConfig charge = Skill(EEnemySkill::EnemyChargeSkill);
    charge.detectRange = 8.0f;
    charge.skillPlayTime = 0.5f;
    charge.interval = 2.0f;
    charge.chargeSpeed = 10.0f;
    charge.chargeRange = 5.0f;
    charge.ignorePushBack = true;
    Enemy* boar = SpawnAt(Armed("Boar", charge), {3.0f, 0.0f, 0.0f});
    auto* skill = SkillOf<EnemyChargeSkill>(boar);
    ASSERT_NE(skill, nullptr);
    Seconds(0.2f);
    EXPECT_FALSE(skill->canCharge);
    EXPECT_FALSE(boar->mover->canMove) << "its own walking pauses for the charge";
    EXPECT_TRUE(boar->IgnorePushBack());
    // 0.5 s of wind-up and 5 units at speed 10 finish the charge at about 1.0 s; the clock now
    // shows 1.2. It ran from 3 through the player to -2, and it may walk again while the next
    // charge is still barred.
    Seconds(1.0f);
    EXPECT_NEAR(boar->transform().position().x, -2.0f, 1e-3f) << "five units towards the player";
    EXPECT_TRUE(boar->mover->canMove);
    EXPECT_FALSE(skill->canCharge);
    // The rest of 2 s ends at about 3.0 s and the clock shows 3.2. It may be waiting for its next
    // charge or already in it, so either state passes, but not both at once.
    Seconds(2.0f);
    EXPECT_FALSE(skill->IsActing() && skill->canCharge);
    EXPECT_TRUE(skill->IsActing() || skill->canCharge) << "rested, it charges again";
}

TEST_F(EnemySkillTest, ASlashLandsWhereThePlayerStoodAndStrikesOnlyWhoStaysInside) {
    struct Case {
        const char* name;
        bool leave;
        bool killOwner;
        bool hurt;
    };
    for (const Case& c : {Case{"stays", false, false, true}, Case{"leaves", true, false, false},
                          Case{"owner killed", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // A new world per case, so the damage, zones and enemies of the last one do not carry
        // over.
        Build(SEED);
        Enemy* reaper = SpawnAt(Armed("Reaper", Slasher(EEnemySkill::EnemySlasherSkill, 1.0f), {20.0f, 0.0f}),
                                {2.0f, 0.0f, 0.0f});
        Seconds(1.1f);
        ASSERT_EQ(Zones(), 1u) << "one slash per interval";
        // The player stands at the origin when the slash is placed; it keeps that spot if the
        // player then walks off.
        const Vector3 at = spawner->listZoneDamage[0]->transform().position();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        // Both changes come while the zone is out but has not struck yet. Leaving it or killing
        // its owner must each spare the player, and the zone still goes away.
        if (c.leave) MovePlayer(0.0f, 5.0f);
        if (c.killOwner) reaper->InstanceKill();
        Seconds(1.0f);
        EXPECT_EQ(Zones(), 0u);
        EXPECT_FLOAT_EQ(Lost(), c.hurt ? DayDamage(20.0f) : 0.0f);
    }
}

TEST_F(EnemySkillTest, VSlashBladesFlankThePlayerAndMoveWithTheirEnemy) {
    Enemy* mantis = SpawnAt(Armed("Mantis", Slasher(EEnemySkill::EnemyVSlashSkill, 1.0f), {18.0f, 0.0f}),
                            {3.0f, 0.0f, 0.0f});
    Seconds(0.1f);
    ASSERT_EQ(Zones(), 2u) << "both blades appear with the wind-up";
    const Vector3 first = spawner->listZoneDamage[0]->transform().position() - mantis->transform().position();
    // The blade sits skillPlayTime units from its enemy, so the wind-up of 1.0 also sets the
    // distance; another wind-up would change this number.
    EXPECT_NEAR(std::sqrt(first.x * first.x + first.y * first.y), 1.0f, 1e-4f) << "wind-up seconds as reach";
    EXPECT_LT(first.x, 0.0f) << "towards the player";
    // Moves only the enemy. The offset staying the same shows that the blade is carried along and
    // not placed again towards the player.
    mantis->transform().SetPosition({3.0f, 2.0f, 0.0f});
    Frames(1);
    const Vector3 moved = spawner->listZoneDamage[0]->transform().position() - mantis->transform().position();
    EXPECT_NEAR(moved.x, first.x, 1e-4f);
    EXPECT_NEAR(moved.y, first.y, 1e-4f);
}

TEST_F(EnemySkillTest, ASpeedSkillAddsItsShareEveryIntervalUpToItsCap) {
    EnemySkillConfig speed = Skill(EEnemySkill::EnemySpeedIncreaseSkill);
    speed.interval = 3.0f;
    Enemy* hornet = SpawnAt(Armed("Hornet", speed, {2.0f, 4.0f}), {6.0f, 6.0f, 0.0f});
    // Waits add up to about 3, 6, 12 and 21 s. Each interval of 3 s adds 0.5, so four of them give
    // 2.0, and the seven at the end would give 3.5 without the cap.
    for (const auto& [seconds, added] :
         std::vector<std::pair<float, float>>{{3.05f, 0.5f}, {3.0f, 1.0f}, {6.0f, 2.0f}, {9.0f, 2.0f}}) {
        Seconds(seconds);
        EXPECT_FLOAT_EQ(hornet->moveSpeedAdd, added);
    }
}

TEST_F(EnemySkillTest, ATeleporterBlinksOnceAHitAtMostOncePerCooldown) {
    EnemySkillConfig blink = Skill(EEnemySkill::EnemyTeleportSkill);
    blink.cooldown = 3.0f;
    blink.DistanceTele = 2.0f;
    Enemy* phantom = SpawnAt(Armed("Phantom", blink), {5.0f, 5.0f, 0.0f});
    const auto distanceMoved = [&](const Vector3& from) {
        const Vector3 d = phantom->transform().position() - from;
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    Vector3 from = phantom->transform().position();
    // Hits at 0, 0.3 and 0.6 s all fall within the cooldown of 3 s, so only the first may move it.
    for (int i = 0; i < 3; ++i) {
        phantom->TakeDamage(1.0f, 0.0f, nullptr, false, false);
        Seconds(0.3f);
    }
    EXPECT_NEAR(distanceMoved(from), 2.0f, 1e-3f);
    // 3.4 s after the first blink. The next hit moves it at once, with no frame in between.
    Seconds(2.5f);
    from = phantom->transform().position();
    phantom->TakeDamage(1.0f, 0.0f, nullptr, false, false);
    EXPECT_NEAR(distanceMoved(from), 2.0f, 1e-3f) << "the cooldown has passed";
}

TEST_F(EnemySkillTest, ASplitterAnnouncesItsPackAroundTheCorpse) {
    EnemySkillConfig split = Skill(EEnemySkill::EnemySpawnerSkill);
    split.enemyPrefabs = "Slime";
    split.packNumb = 5;
    Enemy* sac = SpawnAt(Armed("Sac", split), {4.0f, 4.0f, 0.0f});
    Seconds(5.0f);
    EXPECT_EQ(Marks(), 0u) << "alive, it only waits";
    sac->InstanceKill();
    EXPECT_EQ(Marks(), 5u);
    // Marks turn into enemies after a delay of about 2 s. The splitter is dead, so the five
    // counted are its pack alone.
    Seconds(2.1f);
    EXPECT_EQ(spawner->CurrentEnemy(), 5);
    for (const Enemy* spiderling : spawner->listActiveEnemy) {
        const Vector3 d = spiderling->transform().position() - Vector3{4.0f, 4.0f, 0.0f};
        // The allowed spread grows with the square root of the pack size, here five.
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), std::sqrt(5.0f) * spawner->spawnOffset + 1e-4f);
    }
}

TEST_F(EnemySkillTest, AnEggReddensThenHatchesItsKindAndVanishesWithoutReward) {
    EnemySkillConfig egg = Skill(EEnemySkill::EnemyEggSpawn);
    egg.skillPlayTime = 4.0f;
    egg.enemyPrefabs = "Slime";
    Enemy* laid = SpawnAt(Armed("Egg", egg), {5.0f, 0.0f, 0.0f});
    Seconds(2.0f);
    // Half of the 4 s have passed, so green has gone from 1 to about 0.5.
    EXPECT_NEAR(Tint(laid).g, 0.5f, 0.05f) << "halfway red";
    Seconds(2.1f);
    // The egg is gone at 4.1 s while its child is still only a mark, and its own end adds no kill
    // to the run.
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
    EXPECT_EQ(Marks(), 1u);
    EXPECT_EQ(stats->CurrentKill(), 0);
    Seconds(2.1f);
    ASSERT_EQ(spawner->CurrentEnemy(), 1);
    EXPECT_EQ(spawner->listActiveEnemy[0]->EnemyId(), "Slime");
}

TEST_F(EnemySkillTest, SkillsThatDoNotMatchTheirNumbersStayIdle) {
    EnemyDataConfig config = Config("Odd");
    config.skills = {Shooter(1.0f, 0.2f)};
    // One skill without a row of numbers: the enemy still spawns, but the skill never starts.
    config.enemyStats.Skills.clear();
    SpawnAt(Kind(config), {3.0f, 0.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_EQ(Bullets(), 0u);
    // The error is checked only where debug output is active; staying idle holds in either case.
    if (DebugCustom::ACTIVE) {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "Enemy:OddSkill Lenght Invalid!");
    }
}

}  // namespace
