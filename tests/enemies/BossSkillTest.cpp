/*
 * Spawns bosses, each armed with one skill, and checks what the skill puts into the world: zones,
 * bullets, marks, minions or a rope. Some tests let time pass so that the boss acts by itself,
 * others call the skill directly or deal damage to trigger it. Results are read from the spawner's
 * lists and the pool's counts, so leftovers from an earlier step count too.
 */
#include <cmath>

#include "enemies/Boss.h"
#include "enemies/ButcherSkill.h"
#include "enemies/InvokerSkill.h"
#include "enemies/KingSpawnSkill.h"
#include "enemies/MonkSkill.h"
#include "enemies/PredatorSkill.h"
#include "enemies/SkillWorld.h"
#include "enemies/SpidermanRope.h"

namespace {

class BossSkillTest : public SkillWorld {
protected:
    // The boss has 1000 hit points, which the damage numbers in the tests rely on. The result is
    // null if what was spawned is not a Boss.
    Boss* SpawnBoss(const EnemySkillConfig& skill, SkillStats numbers = {10.0f, 5.0f},
                    const Vector3& at = {6.0f, 0.0f, 0.0f}) {
        return dynamic_cast<Boss*>(SpawnAt(Armed("Boss", skill, numbers, 1000.0f, true), at));
    }
    // Writes the hit points directly, so no hit is dealt and nothing that reacts to damage runs.
    static void SetHealth(Enemy* enemy, float fraction) { enemy->currentHp = enemy->MaxHP() * fraction; }
    // Measures in the plane and ignores z.
    static float Distance(const Vector3& a, const Vector3& b) {
        const Vector3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

TEST_F(BossSkillTest, ABossShrugsOffInstantKillsFlashesAndPushes) {
    EnemySkillConfig idle = Skill(EEnemySkill::ButcherSkill);
    // An interval far longer than the half second simulated here keeps the skill's timer out of
    // this test.
    idle.interval = 100.0f;
    idle.slashPrefabs = "Zone_Slash";
    idle.slashCount = 1;
    Boss* boss = SpawnBoss(idle);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(spawner->CurrentBoss(), 1);
    boss->InstanceKill();
    EXPECT_TRUE(boss->IsAlive());
    const Vector3 before = boss->transform().position();
    // The 500 is the push: the boss loses health but must stay exactly where it was.
    boss->TakeDamage(10.0f, 500.0f, nullptr, false, false);
    Seconds(0.5f);
    EXPECT_EQ(boss->enemySpriteController->spr->sprite().texture, boss->spriteViual.texture);
    EXPECT_EQ(boss->transform().position(), before);
    // Ordinary damage beyond its 1000 points still kills a boss, and the kill is counted.
    boss->TakeDamage(5000.0f, 0.0f, nullptr, false, false);
    EXPECT_EQ(spawner->CurrentBoss(), 0);
    EXPECT_EQ(stats->CurrentBossKill(), 1);
}

TEST_F(BossSkillTest, AButcherThrowsMoreSlashesAsItsHealthRunsOut) {
    EnemySkillConfig butcher = Skill(EEnemySkill::ButcherSkill);
    butcher.slashPrefabs = "Zone_Cleaver";
    butcher.slashCount = 3;
    butcher.interval = 2.0f;
    butcher.skillPlayTime = 0.5f;
    Boss* boss = SpawnBoss(butcher);
    auto* skill = SkillOf<ButcherSkill>(boss);
    // The configured 3 slashes are the number at full health; close to death it reaches 6, twice
    // as many.
    for (const auto& [health, slashes] :
         std::vector<std::pair<float, int>>{{1.0f, 3}, {0.4f, 5}, {0.01f, 6}}) {
        SetHealth(boss, health);
        EXPECT_EQ(skill->SlashNumber(), slashes) << health;
    }
    SetHealth(boss, 0.4f);
    // Covers the 2 s interval and the 0.5 s play time with a little to spare, but not a second
    // interval, so the zones counted come from one volley of five.
    Seconds(2.6f);
    EXPECT_EQ(Zones(), 5u);
    for (const EnemyZoneDamage* zone : spawner->listZoneDamage)
        EXPECT_LE(Distance(zone->transform().position(), player->transform().position()), 4.0f + 1e-4f);
}

TEST_F(BossSkillTest, APredatorGrowsOneOrbitingBulletPerChargeAsItLosesHealth) {
    EnemySkillConfig predator = Skill(EEnemySkill::PredatorSkill);
    predator.detectRange = 2.0f;
    predator.bulletPrefabs = "EBullet_Orb";
    predator.aroundBulletPrefabs = "EBullet_Orbit";
    predator.aroundBulletNumb = 4;
    predator.bulletDistance = 1.0f;
    predator.chargeSpeed = 10.0f;
    predator.chargeRange = 1.0f;
    Boss* boss = SpawnBoss(predator, {10.0f, 5.0f}, {10.0f, 10.0f, 0.0f});
    auto* skill = SkillOf<PredatorSkill>(boss);
    ASSERT_NE(skill, nullptr);
    // Called directly, so the number of charges is exact and does not depend on timers.
    skill->ExcuteSkill();
    skill->ExcuteSkill();
    EXPECT_EQ(skill->lstBulletAround.size(), 1u) << "a full-health boss keeps one";
    // One orbiting bullet plus two rings of four make 9.
    EXPECT_EQ(Bullets(), 1u + 2u * 4u) << "and each charge fires a ring of four";
    SetHealth(boss, 0.01f);
    // Six charges are more than it takes to reach five orbiting bullets, so the size check also
    // shows that the number stops there.
    for (int i = 0; i < 6; ++i) skill->ExcuteSkill();
    ASSERT_EQ(skill->lstBulletAround.size(), 5u);
    // The radii are in units of bulletDistance, here 1. They are not evenly spaced: the fourth
    // bullet is at 5, not 4.
    const float radii[] = {1.0f, 2.0f, 3.0f, 5.0f, 6.0f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(skill->lstBulletAround[i]->transform().localPosition().x, radii[i]) << i;
    // The orbiting bullets must go back to the pool with the boss, or they would circle on without
    // an owner.
    boss->Despawn();
    EXPECT_EQ(pooler->ActiveCount("EBullet_Orbit"), 0u) << "the orbit leaves with its boss";
}

TEST_F(BossSkillTest, AKingSummonsItsMinionsOnceBelowItsThreshold) {
    EnemySkillConfig king = Skill(EEnemySkill::KingSpawnSkill);
    king.enemyToSpawn = "Slime";
    Boss* boss = SpawnBoss(king);
    boss->TakeDamage(500.0f, 0.0f, nullptr, false, false);
    // The one enemy counted is the king itself, so at 500 of 1000 points nothing has been
    // summoned.
    EXPECT_EQ(spawner->CurrentEnemy(), 1) << "half its health left";
    boss->TakeDamage(250.0f, 0.0f, nullptr, false, false);
    // At 250 points left the king has passed its threshold: six minions and himself make 7.
    EXPECT_EQ(spawner->CurrentEnemy(), 7);
    // Entry 0 is the king, who was spawned first, so the minions are entries 1 to 6.
    for (size_t i = 1; i < 7; ++i)
        EXPECT_NEAR(
            Distance(spawner->listActiveEnemy[i]->transform().position(), boss->transform().position()), 2.0f,
            1e-3f);
    // The king drops to 150 points, still below the threshold, which must not set off a second
    // summoning.
    boss->TakeDamage(100.0f, 0.0f, nullptr, false, false);
    EXPECT_EQ(spawner->CurrentEnemy(), 7) << "never again";
}

TEST_F(BossSkillTest, AnInvokerRingsThePlayerFirstThenScattersAroundItself) {
    EnemySkillConfig invoker = Skill(EEnemySkill::InvokerSkill);
    invoker.zoneDamagePrefabs = "Zone_Storm";
    invoker.aroundPlayerNumb = 5;
    invoker.aroundPlayerDistance = 2.0f;
    invoker.aroundNumb = 4;
    invoker.aroundDistance = 3.0f;
    invoker.skillPlayTime = 1.0f;
    Boss* boss = SpawnBoss(invoker);
    auto* skill = SkillOf<InvokerSkill>(boss);
    skill->ExcuteSkill();
    ASSERT_EQ(Zones(), 5u);
    // The first cast is a ring, so each zone is at the set distance from the player. The second
    // cast scatters, so there the distance from the boss is just an upper limit.
    for (const EnemyZoneDamage* zone : spawner->listZoneDamage)
        EXPECT_NEAR(Distance(zone->transform().position(), player->transform().position()), 2.0f, 1e-3f);
    // Waits out the 1 s play time so that the first five zones are gone and the next count holds
    // the second cast alone.
    Seconds(1.1f);
    EXPECT_EQ(Zones(), 0u);
    skill->ExcuteSkill();
    ASSERT_EQ(Zones(), 4u);
    for (const EnemyZoneDamage* zone : spawner->listZoneDamage)
        EXPECT_LE(Distance(zone->transform().position(), boss->transform().position()), 3.0f + 1e-3f);
}

TEST_F(BossSkillTest, AMonkSummonsFromTheSecondEntryFirstAndFiresARing) {
    EnemySkillConfig monk = Skill(EEnemySkill::MonkSkill);
    monk.lstSpawnSet = {{"Slime", 2}, {"Bat", 3}};
    monk.bulletPrefabs = "EBullet_Orb";
    monk.bulletNumb = 6;
    Boss* boss = SpawnBoss(monk);
    SkillOf<MonkSkill>(boss)->ExcuteSkill();
    // The summons show up as marks first. The first cast uses the second entry, hence 3.
    EXPECT_EQ(Marks(), 3u);
    EXPECT_EQ(Bullets(), 6u);
    SkillOf<MonkSkill>(boss)->ExcuteSkill();
    // The marks of the first cast are still there, so the 2 from the first entry bring the count
    // to 5.
    EXPECT_EQ(Marks(), 5u) << "then back to the first";
}

TEST_F(BossSkillTest, DeathSkillsActOnceAsTheBossFalls) {
    EnemySkillConfig shadows = Skill(EEnemySkill::KagenBunshinSkill);
    shadows.shadowPrefabs = "Slime";
    Boss* ninja = SpawnBoss(shadows);
    ninja->TakeDamage(5000.0f, 0.0f, nullptr, false, false);
    // The fallen boss no longer counts, so these three are the shadows.
    EXPECT_EQ(spawner->CurrentEnemy(), 3) << "three shadows, at once";

    // Sets up the world anew, so the three shadows do not disturb the counts below.
    Build(SEED);
    EnemySkillConfig drop = Skill(EEnemySkill::CallHuckBusterSkill);
    drop.huckBuster = "Golem";
    drop.timeDrop = 0.5f;
    Boss* king = SpawnBoss(drop);
    // Taken before the killing blow, as the place where the golem must land.
    const Vector3 body = king->transform().position();
    king->TakeDamage(5000.0f, 0.0f, nullptr, false, false);
    ASSERT_EQ(spawner->CurrentEnemy(), 1);
    // Index 0 is the golem, because the dead boss has left the list.
    Enemy* golem = spawner->listActiveEnemy[0];
    EXPECT_TRUE(golem->mover->movingOnTween);
    int frames = 0;
    // The limit of 60 frames makes a fall that never ends fail the check below instead of hanging
    // the test.
    while (golem->mover->movingOnTween && frames < 60) {
        Frames(1);
        ++frames;
    }
    // Allows two and a half frames either way, since the fall can start and end between the frames
    // counted.
    EXPECT_NEAR(frames * DT, 0.5f, 2.5f * DT) << "falling for timeDrop seconds";
    EXPECT_NEAR(Distance(golem->transform().position(), body), 0.0f, 1e-3f) << "it lands on the body";
}

TEST_F(BossSkillTest, ANinjaSwingsInOnARopeAndLandsUpright) {
    EnemySkillConfig rope = Skill(EEnemySkill::SpidermanSkill);
    rope.spidermanRopePrefabs = "Rope_Web";
    AddScreen();
    Boss* ninja = SpawnBoss(rope);
    // No skill call comes before this: spawning alone starts the swing, and the mover is already
    // under the tween's control.
    EXPECT_TRUE(ninja->mover->movingOnTween);
    EXPECT_EQ(pooler->ActiveCount("Rope_Web"), 1u);
    // By now the swing must be over, with the rope back in the pool, the mover released and the
    // tilt undone.
    Seconds(2.5f);
    EXPECT_EQ(pooler->ActiveCount("Rope_Web"), 0u);
    EXPECT_FALSE(ninja->mover->movingOnTween);
    EXPECT_FLOAT_EQ(ninja->transform().rotation(), 0.0f);
}

}  // namespace
