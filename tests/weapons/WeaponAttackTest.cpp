/*
 * Tests how a weapon picks its target, when it may start an attack and what its hits grant. Target
 * tests place enemies around the point from which the range is measured and ask for the target
 * directly. Timing tests let the world run and count the hits an enemy recorded, while the on-hit
 * tests call OnHit themselves with an enemy far away. The stats are cleared once the run has
 * started, so the bonuses at work are the ones a test sets.
 */
#include "player/FightFixture.h"

#include "weapons/WeaponRange.h"

namespace {

class WeaponAttackTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }

    // Distances are taken from the range object's own position, which need not be the weapon's or
    // the player's.
    Vector3 Probe(const Weapon& weapon) const { return weapon.weaponRange->transform().position(); }
};

TEST_F(WeaponAttackTest, TheNearestEnemyInRangeIsTheTarget) {
    Weapon* pistol = Mount("Pistol");
    const Vector3 probe = Probe(*pistol);
    const float range = pistol->weaponRange->Range;
    SpawnEnemy(probe + Vector3{range * 0.8f, 0.0f, 0.0f});
    // The nearest enemy, at half the range, is spawned second, so picking the first in the list
    // would fail. The others stand at 0.8 and a little over 0.6 of the range, and one is outside
    // it.
    TestEnemy* nearest = SpawnEnemy(probe + Vector3{0.0f, -range * 0.5f, 0.0f});
    SpawnEnemy(probe + Vector3{-range * 0.6f, 0.2f, 0.0f});
    SpawnEnemy(probe + Vector3{range + 2.0f, 0.0f, 0.0f});
    EXPECT_EQ(pistol->weaponRange->GetTarget(), &nearest->gameObject());
}

TEST_F(WeaponAttackTest, NothingInRangeMeansNoTarget) {
    Weapon* pistol = Mount("Pistol");
    // The centre is one radius and 0.1 beyond the range, so the collider's edge misses it by 0.1.
    SpawnEnemy(Probe(*pistol) + Vector3{pistol->weaponRange->Range + ENEMY_RADIUS + 0.1f, 0.0f, 0.0f});
    EXPECT_EQ(pistol->weaponRange->GetTarget(), nullptr);
}

TEST_F(WeaponAttackTest, EqualDistancesGoToTheFirstListed) {
    Weapon* pistol = Mount("Pistol");
    const Vector3 probe = Probe(*pistol);
    // Both enemies are 2.5 units away on opposite sides, so distance cannot decide and the one
    // spawned first must win.
    TestEnemy* first = SpawnEnemy(probe + Vector3{0.0f, 2.5f, 0.0f});
    SpawnEnemy(probe + Vector3{0.0f, -2.5f, 0.0f});
    EXPECT_EQ(pistol->weaponRange->GetTarget(), &first->gameObject());
}

TEST_F(WeaponAttackTest, AColliderThatOnlyReachesInIsTakenWhenNoneIsInside) {
    Weapon* pistol = Mount("Pistol");
    const float range = pistol->weaponRange->Range;
    // The centre lies half a radius outside the range, and the edge reaches half a radius inside.
    TestEnemy* edge = SpawnEnemy(Probe(*pistol) + Vector3{range + ENEMY_RADIUS * 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(pistol->weaponRange->GetTarget(), &edge->gameObject());
}

TEST_F(WeaponAttackTest, AttacksStartOncePerCooldown) {
    Weapon* pistol = Mount("Pistol");
    // The bonus brings the attack speed to 1 whatever the base is: a base of 0.8 needs 25, as 0.8
    // × 125 / 100 = 1. The cooldown is then one second.
    stats->AttackSpeed.SetValueCount(100.0f / pistol->attackSpeedBase - 100.0f);
    ASSERT_NEAR(pistol->attackCooldown(), 1.0f, 1e-5f);
    TestEnemy* enemy = SpawnEnemy(Probe(*pistol) + Vector3{1.5f, 0.0f, 0.0f});
    // Attacks start at about 0, 1 and 2 s, so checks at 0.5, 1.5 and 2.5 s leave each shot time to
    // arrive.
    StepSeconds(0.5f);
    EXPECT_EQ(enemy->hits.size(), 1u);
    StepSeconds(1.0f);
    EXPECT_EQ(enemy->hits.size(), 2u);
    StepSeconds(1.0f);
    EXPECT_EQ(enemy->hits.size(), 3u);
}

TEST_F(WeaponAttackTest, WeaponsHoldWhileTheirPlayerIsDownOrMovingUnderTheCondition) {
    Weapon* pistol = Mount("Pistol");
    SpawnEnemy(Probe(*pistol) + Vector3{1.5f, 0.0f, 0.0f});
    player->dieing = true;
    EXPECT_TRUE(pistol->CannotAttack());
    player->dieing = false;
    EXPECT_FALSE(pistol->CannotAttack());
    MoveControl& control = *player->tankMovement->moveControl;
    // Touch and joystick length together make the player count as moving. That alone does not hold
    // the weapon; it takes the stat set further down.
    control.bTouchMove = true;
    control.m_JoyData.length = 50.0f;
    ASSERT_TRUE(player->tankMovement->IsMoving());
    EXPECT_FALSE(pistol->CannotAttack());
    stats->CannotMovingAttack.SetValue(true);
    EXPECT_TRUE(pistol->CannotAttack());
}

TEST_F(WeaponAttackTest, OutsideGameplayAWeaponStartsNoAttackAndKeepsOneTimer) {
    Weapon* pistol = Mount("Pistol");
    TestEnemy* enemy = SpawnEnemy(Probe(*pistol) + Vector3{1.5f, 0.0f, 0.0f});
    game->SetState(GameState::Pause);
    Time::SetTimeScale(0.0f);
    // Counted once the game is paused. Over 30 frames the weapon may add one timer at most, so it
    // does not queue a new one each frame.
    const size_t timers = engine.scheduler().timerCount();
    Step(30);
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_LE(engine.scheduler().timerCount(), timers + 1);
    Time::SetTimeScale(1.0f);
    game->SetState(GameState::Gameplay);
    StepSeconds(0.3f);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(WeaponAttackTest, HitEffectsRollLeechKillSlowAndBurn) {
    Weapon* pistol = Mount("Pistol");
    // Far out of range, so the pistol does not attack by itself and the effects come from the
    // direct OnHit calls.
    TestEnemy* enemy = SpawnEnemy(Vector3{50.0f, 0.0f, 0.0f});
    // Chances of 100 take the luck out of the rolls, so each effect must happen.
    stats->LifeLeech.SetValueCount(100.0f);
    stats->InstanceKill.Setvalue(100.0f);
    stats->SlowHit.Setvalue(30.0f);
    stats->BurningHit.Setvalue(100.0f);
    player->currentHp = 50.0f;
    pistol->OnHit(*enemy);
    EXPECT_FLOAT_EQ(player->currentHp, 51.0f);
    EXPECT_EQ(enemy->instanceKills, 1);
    EXPECT_EQ(enemy->slows, std::vector<float>{30.0f});
    EXPECT_EQ(enemy->burns, std::vector<float>{pistol->Damage()});
    enemy->alive = false;
    pistol->OnHit(*enemy);
    EXPECT_EQ(enemy->instanceKills, 1) << "a dead enemy gets no effects";
}

TEST_F(WeaponAttackTest, LifeLeechIsGrantedAtMostTenTimesBetweenTicks) {
    Weapon* pistol = Mount("Pistol");
    TestEnemy* enemy = SpawnEnemy(Vector3{50.0f, 0.0f, 0.0f});
    stats->LifeLeech.SetValueCount(100.0f);
    player->currentHp = 10.0f;
    // Of 25 certain leeches ten are granted, one hit point each: 10 + 10 = 20. The tick then
    // starts the count afresh, and the next hit makes it 1.
    for (int i = 0; i < 25; ++i) pistol->OnHit(*enemy);
    EXPECT_EQ(player->LifeLeechCount(), 10);
    EXPECT_FLOAT_EQ(player->currentHp, 20.0f);
    player->OnTick();
    pistol->OnHit(*enemy);
    EXPECT_EQ(player->LifeLeechCount(), 1);
}

}  // namespace
