/*
 * Checks melee attacks, from the arc of a sweep and the reach of a thrust to the hurt box that
 * turns contact into hits. Some tests place enemies and let the weapon attack by itself while time
 * is stepped. Others call the arm, the weapon or the hurt box directly to look at a single stage.
 * Enemies record each hit with its damage, push and critical flag, and that is what most tests
 * compare.
 */
#include "player/FightFixture.h"

#include "platform/Collider2D.h"
#include "support/PlayerArms.h"
#include "weapons/MeleWeapon.h"
#include "weapons/WeaponHurtBox.h"
#include "weapons/WeaponRange.h"

namespace {

class MeleeWeaponTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }

    // Frames from the first attack until the arm is back at rest.
    int AttackFrames(WeaponArm& arm) {
        for (int wait = 0; !arm.Attacking() && wait < 600; ++wait) Step();
        int frames = 0;
        while (arm.Attacking() && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MeleeWeaponTest, ASweepHitsEveryEnemyInItsPathOnce) {
    auto* sword = Mount<MeleWeapon>("Wooden_Sword");
    ASSERT_NE(sword, nullptr);
    // Around the arm root, where the arms turn: the one nearest the first arm's mount (at 30 degrees)
    // is the target, and the arc centred on it reaches the other.
    const float reach = sword->UnitRange() - sword->weaponLenght * 0.5f;
    const Vector3 root = player->armRoot->position();
    // 15 degrees from the mount's 30, against 20 for the next enemy, so this one becomes the
    // target. The other is then 35 degrees from the centre of the arc, and the one behind is a
    // full 180.
    TestEnemy* right = SpawnEnemy(root + Helper::GetDirectionFromAngle(15.0f) * reach);
    TestEnemy* above = SpawnEnemy(root + Helper::GetDirectionFromAngle(50.0f) * reach);
    TestEnemy* behind = SpawnEnemy(root + Helper::GetDirectionFromAngle(195.0f) * reach);
    StepSeconds(0.9f);
    EXPECT_EQ(right->hits.size(), 1u);
    EXPECT_EQ(above->hits.size(), 1u);
    EXPECT_TRUE(behind->hits.empty()) << "the arc is centred on the target";
    EXPECT_FALSE(sword->weaponHurtBox->weaponCollider->enabled()) << "the hurt box is off between attacks";
    EXPECT_FLOAT_EQ(right->hits[0].value, sword->Damage());
    EXPECT_FLOAT_EQ(right->hits[0].pushBack, sword->pushBackBase);
}

TEST_F(MeleeWeaponTest, AThrustReachesTheTarget) {
    auto* dagger = Mount<MeleWeapon>("Dagger");
    ASSERT_NE(dagger, nullptr);
    TestEnemy* target = SpawnEnemy({0.0f, dagger->UnitRange() * 0.9f, 0.0f});
    StepSeconds(0.6f);
    EXPECT_EQ(target->hits.size(), 1u);
}

TEST_F(MeleeWeaponTest, CriticalAttacksFlagEveryHit) {
    auto* sword = Mount<MeleWeapon>("Wooden_Sword");
    // A chance of 100 takes the luck out of the roll.
    sword->critBase = 100.0f;
    TestEnemy* enemy = SpawnEnemy({1.2f, 0.3f, 0.0f});
    StepSeconds(0.5f);
    ASSERT_FALSE(enemy->hits.empty());
    EXPECT_TRUE(enemy->hits[0].crit);
}

TEST_F(MeleeWeaponTest, AnEnemyInsideTheBoxWhenItTurnsOnIsHitAtOnce) {
    auto* sword = Mount<MeleWeapon>("Wooden_Sword");
    // Keeps the sword from attacking by itself, so the hurt box is switched only by the calls
    // below.
    sword->attackCooling = true;
    // Already overlapping before the box is on, so the hit cannot depend on the enemy moving into
    // it.
    TestEnemy* enemy = SpawnEnemy(sword->transform().position());
    sword->weaponHurtBox->ActiveHurtBox(false);
    Step();
    EXPECT_EQ(enemy->hits.size(), 1u);
    Step(5);
    EXPECT_EQ(enemy->hits.size(), 1u) << "staying in contact is not a new hit";
    sword->weaponHurtBox->DeactiveHurtBox();
}

TEST_F(MeleeWeaponTest, SweepArcComesFromTheRangeWithinItsLimits) {
    auto* sword = Mount<MeleWeapon>("Wooden_Sword");
    WeaponArm& arm = ArmOf(*player, 0);
    struct Case {
        float range;
        float arc;
    };
    // A range of 120 gives its own value as the arc, 60 is raised to 90 and 250 is held at 179.
    // The starts are therefore 45, 60 and 89.5 degrees.
    for (const Case& c : {Case{60.0f, 90.0f}, Case{120.0f, 120.0f}, Case{250.0f, 179.0f}}) {
        sword->rangeBase = c.range;
        sword->target = &SpawnEnemy({50.0f, 0.0f, 0.0f})->gameObject();
        arm.Attack({50.0f, 0.0f, 0.0f});
        sword->SweepAttack();
        const float start = arm.transform().localRotation();
        EXPECT_NEAR(start, c.arc * 0.5f, 1e-3f) << "a target on the right sweeps clockwise from +arc/2";
        // Ends the attack so that the next case starts from an arm at rest.
        sword->AttackDone();
    }
}

TEST_F(MeleeWeaponTest, SweepTakesTwiceTheBaseAttackTimeCappedAtHalfTheCooldown) {
    auto* sword = Mount<MeleWeapon>("Wooden_Sword");
    player->baseAttackTime = 0.3f;
    SpawnEnemy({1.2f, 0.3f, 0.0f});
    struct Case {
        float cooldown;
        float seconds;
    };
    // Twice the base time is 0.6 s. A cooldown of 1 s caps that at 0.5, while 2 s would allow 1.0
    // and leaves it at 0.6.
    for (const Case& c : {Case{1.0f, 0.5f}, Case{2.0f, 0.6f}}) {
        // Solves for the percentage bonus that yields the wanted cooldown: with a base of 1 attack
        // per second, a cooldown of 2 s needs 100 / 2 - 100 = -50. The assertion below confirms it
        // before anything is timed.
        stats->AttackSpeed.SetValueCount(100.0f / (c.cooldown * sword->attackSpeedBase) - 100.0f);
        ASSERT_NEAR(sword->attackCooldown(), c.cooldown, 1e-4f);
        const int frames = AttackFrames(ArmOf(*player, 0));
        EXPECT_NEAR(frames * FRAME, c.seconds, 3 * FRAME) << "cooldown " << c.cooldown;
    }
}

TEST_F(MeleeWeaponTest, TheWeaponLengthIsTheDistanceToItsTip) {
    auto* spear = Mount<MeleWeapon>("Spear");
    const float expected =
        (Vector2(spear->weaponEnd->position()) - Vector2(spear->transform().position())).Magnitude();
    // Cleared first, so the value compared is one that this call wrote.
    spear->weaponLenght = 0.0f;
    spear->GetWeaponLenght();
    EXPECT_FLOAT_EQ(spear->weaponLenght, expected);
    // If the tip lay on the weapon's origin, both lengths would be 0 and still agree.
    EXPECT_GT(spear->weaponLenght, 0.5f);
}

}  // namespace
