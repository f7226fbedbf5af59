/*
 * Runs melee weapons with special attacks through simulated frames and compares the hits, spikes
 * and bombs they produce with worked-out expectations. A test mounts a weapon through MountLook,
 * places enemies that record what strikes them, then either lets the weapon attack by itself or
 * sets attackCooling and calls its methods directly. Game time moves only inside Step and
 * StepSeconds, so a death event fired by hand has to show its effect before the next step. Spikes
 * and bombs are pooled, which is why they are counted through InPlay and why a test that releases
 * batch after batch despawns one before counting the next.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Collider2D.h"
#include "render/AllocationCounter.h"
#include "support/PlayerArms.h"
#include "weapons/Acupuncture.h"
#include "weapons/CatiClub.h"
#include "weapons/CatiSpike.h"
#include "weapons/Mjolnir.h"
#include "weapons/SignatureFixture.h"
#include "weapons/TimerBomb.h"
#include "weapons/TimerBombBullet.h"
#include "weapons/Torch.h"
#include "weapons/WeaponHurtBox.h"

namespace {

// Mounts weapons on the wooden sword's picture and numbers and changes just what a case depends
// on, so expected times and damage follow from one attack a second and the weapon's own constants.
class SignatureMeleeTest : public SignatureFixture {
protected:
    // Seconds from planting to blast. The waits of the allocation test, 8 and 3.5 seconds, are
    // both longer, so a bomb planted as a wait begins has blown up before it ends.
    static constexpr float FUSE = 3.0f;
    // Reaches the bomb through the integer field effectHit, so it has to stay a whole number or
    // the cast in MountBomb would cut it.
    static constexpr float BLAST = 150.0f;

    // A point the first arm's sweep passes through, angle degrees around the arm root.
    Vector3 InSwing(const MeleWeapon& weapon, float angle) {
        // Half a weapon length short of the full range: with a range of 4 and a length of 1 the
        // point lies 3.5 from the arm root.
        const float reach = weapon.UnitRange() - weapon.weaponLenght * 0.5f;
        return player->armRoot->position() + Helper::GetDirectionFromAngle(angle) * reach;
    }

    // The wooden sword's numbers: one attack a second, never critical by itself.
    WeaponConfig Sword() {
        WeaponConfig config = Config("Wooden_Sword");
        // With no chance of a random critical, one seen in a test comes from the weapon's own rule
        // or from a flag the test has set.
        config.critChance = 0.0f;
        // Makes the cooldown one second, the base of the timings below: a quarter cooldown is 0.25
        // seconds, and a new attack starts about every second.
        config.attackSpeed = 1.0f;
        return config;
    }

    static WeaponTemplate Pref(const char* behaviour) {
        WeaponTemplate pref;
        pref.behaviour = behaviour;
        return pref;
    }

    // The damage of 12 divides evenly by three, the share a spike deals. The non-empty bullet name
    // matters too, because MountLook registers a bullet template only when there is one.
    CatiClub* MountClub(int spikes, float spikeSpeed, int piercing = 0) {
        WeaponTemplate pref = Pref("CatiClub");
        pref.bullet = "CatiSpike";
        pref.bulletSpeed = spikeSpeed;
        WeaponConfig config = Sword();
        config.bulletNumb = spikes;
        config.damage = 12.0f;
        config.piecrcing = piercing;
        return MountLook<CatiClub>(Look("Wooden_Sword", pref), config);
    }

    // A bomb with a three-second fuse whose ticks shrink from a second to the shortest allowed.
    TimerBomb* MountBomb() {
        WeaponTemplate pref = Pref("TimerBomb");
        pref.bullet = "TimerBombBullet";
        pref.hitFx = SPARK;
        pref.timeExplose = FUSE;
        pref.minAnimTime = 0.1f;
        // Maps the spent share of the fuse to a tick length in seconds: 1.0 at the start, falling
        // to 0.1 at the end, the same value as minAnimTime.
        pref.tickCurve = AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.1f}});
        WeaponLook look = Look("Wooden_Sword", pref);
        // Three pictures make the bomb's picture index run 0, 1, 2 and back to 0, which the
        // ticking test checks with a modulo of 3.
        for (const char* frame : {"fx_spark_0", "fx_spark_1", "fx_spark_2"})
            look.tickSprites.push_back(SpriteLookup::Find(engine.renderer().sprites(), frame));
        WeaponConfig config = Sword();
        config.effectHit = static_cast<int32_t>(BLAST);
        return MountLook<TimerBomb>(look, config);
    }

    // A bomb planted by hand on a target, with the weapon kept from attacking by itself.
    TimerBombBullet* Plant(TimerBomb& weapon, Enemy& target) {
        // attackCooling stops the weapon from starting an attack of its own, and firstHit has to
        // be true for OnHit to plant. The planting clears firstHit, so it is set anew on each
        // call.
        weapon.attackCooling = true;
        weapon.firstHit = true;
        weapon.OnHit(target);
        std::vector<TimerBombBullet*> bombs = InPlay<TimerBombBullet>();
        // Holds only while no earlier bomb is in play, so a test that plants twice must have blown
        // up or despawned the first one.
        EXPECT_EQ(bombs.size(), 1u);
        return bombs.empty() ? nullptr : bombs.front();
    }
};

TEST_F(SignatureMeleeTest, MjolnirSwingsThreeTimesThenCallsCriticalLightningOnEverythingWithinTwiceItsRange) {
    WeaponTemplate pref = Pref("Mjolnir");
    pref.weaponFx = SPARK;
    auto* hammer = MountLook<Mjolnir>(Look("Wooden_Sword", pref), Sword());
    ASSERT_NE(hammer, nullptr);
    const float lightning = Mjolnir::LIGHTNING_RANGE_FACTOR * hammer->UnitRange();
    TestEnemy* target = SpawnEnemy(InSwing(*hammer, 15.0f));
    // Inside the lightning's reach but on the far side of the player from the swing, so a hit here
    // can only be lightning. The distance is measured from the world origin, unlike InSwing, which
    // starts at the arm root.
    TestEnemy* behind = SpawnEnemy(Helper::GetDirectionFromAngle(200.0f) * (lightning - 0.5f));
    // The enemy's radius is added because a blast circle touches its edge before its centre; this
    // leaves a gap of 0.2 between the two.
    TestEnemy* beyond = SpawnEnemy(Helper::GetDirectionFromAngle(160.0f) * (lightning + ENEMY_RADIUS + 0.2f));
    // At one attack a second the attacks begin near 0, 1, 2, 3 and 4 seconds, so 4.7 seconds hold
    // five of them, with the fourth being the lightning, and stop short of a sixth.
    StepSeconds(4.7f);
    std::vector<bool> crits;
    for (const TestEnemy::Hit& hit : target->hits) crits.push_back(hit.crit);
    EXPECT_EQ(crits, (std::vector<bool>{false, false, false, true, false}))
        << "swing, swing, swing, lightning, swing";
    ASSERT_EQ(target->hits.size(), 5u);
    EXPECT_FLOAT_EQ(target->hits[3].pushBack, 0.0f) << "lightning pushes nothing back";
    EXPECT_FLOAT_EQ(target->hits[4].pushBack, hammer->pushBackBase);
    ASSERT_EQ(behind->hits.size(), 1u) << "only the lightning reaches past the swing";
    EXPECT_TRUE(behind->hits[0].crit);
    EXPECT_FLOAT_EQ(behind->hits[0].value, hammer->Damage());
    EXPECT_TRUE(beyond->hits.empty());
}

TEST_F(SignatureMeleeTest, MjolnirRaisesTheHammerForAQuarterCooldownThenStrikesAndRestsAQuarterLater) {
    auto* hammer = MountLook<Mjolnir>(Look("Wooden_Sword", Pref("Mjolnir")), Sword());
    ASSERT_NE(hammer, nullptr);
    // Puts the counter where three finished swings would leave it, so the very next attack is the
    // special one.
    hammer->sweepCount = Mjolnir::SWEEPS_PER_SPECIAL;
    TestEnemy* target = SpawnEnemy(InSwing(*hammer, 15.0f));
    WeaponArm& arm = ArmOf(*player, 0);
    // Frame numbers of the three moments, with -1 meaning not seen yet. The loop ends once the arm
    // rests, or after 60 frames if it never does.
    int start = -1;
    int struck = -1;
    int rested = -1;
    float handStart = 0.0f;
    float handAtStrike = 0.0f;
    bool hurtBoxOn = false;
    for (int frame = 0; frame < 60 && rested < 0; ++frame) {
        Step();
        // Collects over all the frames, since a collider switched on for a single frame in the
        // middle would be missed by a check at the end.
        hurtBoxOn = hurtBoxOn || hammer->weaponHurtBox->weaponCollider->enabled();
        if (start < 0 && arm.Attacking()) {
            start = frame;
            handStart = arm.HandSlot->position().y;
        }
        if (struck < 0 && !target->hits.empty()) {
            struck = frame;
            handAtStrike = arm.HandSlot->position().y;
        }
        // Counts only after a start has been seen; otherwise the idle arm before the attack would
        // pass for the rest after it.
        if (start >= 0 && !arm.Attacking()) rested = frame;
    }
    ASSERT_GE(struck, 0);
    // A quarter of the one-second cooldown from raise to strike and another quarter to the rest,
    // half a second in all. Two frames of slack cover the rounding of times to whole frames.
    EXPECT_NEAR((struck - start) * FRAME, 0.25f, 2 * FRAME);
    EXPECT_NEAR((rested - start) * FRAME, 0.5f, 2 * FRAME);
    EXPECT_NEAR(handAtStrike - handStart, Mjolnir::RAISE_HEIGHT, 0.05f)
        << "the hammer is raised before it strikes";
    EXPECT_FALSE(hurtBoxOn) << "the special swings nothing";
    EXPECT_EQ(hammer->sweepCount, 0);
}

// With 7 spikes the step is 360 / 7 cut to 51 degrees. Six such steps cover 306, which leaves 54
// between the last spike and the first.
TEST_F(SignatureMeleeTest, ACatiClubRingIsAWholeNumberOfDegreesApartFromARandomStart) {
    CatiClub* club = MountClub(7, 8.0f);
    ASSERT_NE(club, nullptr);
    club->attackCooling = true;
    TestEnemy* source = SpawnEnemy({8.0f, 8.0f, 0.0f});
    std::vector<float> starts;
    for (int ring = 0; ring < 4; ++ring) {
        club->ShotSpike(source->gameObject());
        std::vector<CatiSpike*> spikes = InPlay<CatiSpike>();
        ASSERT_EQ(spikes.size(), 7u);
        std::vector<float> angles;
        for (CatiSpike* spike : spikes) angles.push_back(Helper::Get360Angle(spike->transform().rotation()));
        std::sort(angles.begin(), angles.end());
        std::vector<float> gaps;
        for (size_t i = 0; i < angles.size(); ++i) {
            // After the largest angle comes the smallest one a full turn later, so the gap across
            // zero is measured like the others.
            const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360.0f;
            gaps.push_back(next - angles[i]);
            // The wide gap lies between the ring's last spike and its first, so the angle at its
            // far end is where the ring started. Get360Angle takes off the turn added for the
            // wrap.
            if (std::fabs(next - angles[i] - 54.0f) < 1e-3f) starts.push_back(Helper::Get360Angle(next));
        }
        std::sort(gaps.begin(), gaps.end());
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(gaps[i], 51.0f, 1e-3f);
        EXPECT_NEAR(gaps[6], 54.0f, 1e-3f) << "360 / 7 in whole degrees leaves the last gap wider";
        EXPECT_NEAR(angles[0], std::round(angles[0]), 1e-3f);
        // Back to the pool before the next ring, or the next count would find 14 spikes instead of
        // 7.
        for (CatiSpike* spike : spikes) spike->Despawn();
    }
    ASSERT_EQ(starts.size(), 4u);
    // The starts are random and two may agree; the check fails only when all four are the same.
    EXPECT_NE(std::count(starts.begin(), starts.end(), starts[0]), 4) << "each ring starts at its own angle";
}

TEST_F(SignatureMeleeTest, ASpikeDealsAThirdOfTheClubsDamageFliesFiveRangesAndSparesWhatItBurstFrom) {
    // One spike with a piercing of 1, so that it can strike the enemy on its path and still fly
    // its full distance.
    CatiClub* club = MountClub(1, 8.0f, 1);
    club->attackCooling = true;
    TestEnemy* source = SpawnEnemy({8.0f, 8.0f, 0.0f});
    club->ShotSpike(source->gameObject());
    std::vector<CatiSpike*> spikes = InPlay<CatiSpike>();
    ASSERT_EQ(spikes.size(), 1u);
    CatiSpike* spike = spikes[0];
    const float distance = club->UnitRange() * CatiClub::SPIKE_RANGE_FACTOR;
    EXPECT_FLOAT_EQ(spike->bulletDamage, club->Damage() / 3.0f);
    EXPECT_FLOAT_EQ(spike->MaxDistance(), distance);
    EXPECT_FLOAT_EQ(spike->BulletSpeed(), 8.0f);
    // The ring's start angle is random, so the second enemy is placed along the direction the
    // spike actually took, three units out.
    TestEnemy* onPath = SpawnEnemy(source->transform().position() + spike->transform().right() * 3.0f);
    const float flight = distance / 8.0f;
    // Stops 0.05 seconds before the flight ends, and the later step of 0.1 goes 0.05 past it, so
    // the two checks bracket the moment the spike returns to its pool.
    StepSeconds(flight - 0.05f);
    EXPECT_TRUE(spike->IsInitilize);
    EXPECT_TRUE(source->hits.empty()) << "the club has struck it already";
    ASSERT_EQ(onPath->hits.size(), 1u);
    EXPECT_FLOAT_EQ(onPath->hits[0].value, club->Damage() / 3.0f);
    EXPECT_FLOAT_EQ(onPath->hits[0].pushBack, club->pushBackBase);
    StepSeconds(0.1f);
    EXPECT_TRUE(spike->inPool());
}

TEST_F(SignatureMeleeTest, OnlyTheFirstHitOfEachClubAttackReleasesARing) {
    // Slow spikes, so that none reaches the other enemy while the test looks.
    CatiClub* club = MountClub(5, 0.5f);
    ASSERT_NE(club, nullptr);
    TestEnemy* above = SpawnEnemy(InSwing(*club, 50.0f));
    TestEnemy* below = SpawnEnemy(InSwing(*club, 8.0f));
    // Enough for the first attack to pass both enemies, but not for the second, due after a
    // second. At a speed of 0.5 a spike covers at most 0.3 units in this time, which is why the
    // ring must lie within 0.4 of its source.
    StepSeconds(0.6f);
    ASSERT_EQ(above->hits.size(), 1u);
    ASSERT_EQ(below->hits.size(), 1u);
    std::vector<CatiSpike*> spikes = InPlay<CatiSpike>();
    ASSERT_EQ(spikes.size(), 5u);
    const GameObject* source = spikes[0]->releasedFrom.get();
    // Either enemy may have been struck first; what matters is that all five spikes name the same
    // one.
    ASSERT_TRUE(source == &above->gameObject() || source == &below->gameObject());
    for (CatiSpike* spike : spikes) {
        EXPECT_EQ(spike->releasedFrom.get(), source) << "one ring, from the first enemy hit";
        EXPECT_LT(
            (Vector2(spike->transform().position()) - Vector2(source->transform().position())).Magnitude(),
            0.4f);
    }
    // Brings the clock to 1.6 seconds, past the second attack. The first five spikes are still
    // flying, so the count is 5 + 5.
    StepSeconds(1.0f);
    EXPECT_EQ(InPlay<CatiSpike>().size(), 10u) << "the next attack releases the next ring";
}

TEST_F(SignatureMeleeTest, ATimerBombNeverDamagesByContactAndASwingThroughThreePlantsOneBomb) {
    TimerBomb* weapon = MountBomb();
    ASSERT_NE(weapon, nullptr);
    // All three stand in the path of one sweep, ordered from top to bottom, so the enemy that
    // carries the bomb also tells which way the sweep ran.
    TestEnemy* high = SpawnEnemy(InSwing(*weapon, 55.0f));
    TestEnemy* middle = SpawnEnemy(InSwing(*weapon, 15.0f));
    TestEnemy* low = SpawnEnemy(InSwing(*weapon, -25.0f));
    StepSeconds(0.6f);
    for (const TestEnemy* e : {high, middle, low}) EXPECT_TRUE(e->hits.empty());
    std::vector<TimerBombBullet*> bombs = InPlay<TimerBombBullet>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->targetE.get(), high) << "a sweep toward the right comes down from above";
    EXPECT_EQ(bombs[0]->transform().position(), high->transform().position());
    EXPECT_FALSE(weapon->firstHit);
}

TEST_F(SignatureMeleeTest, ABombRidesItsTargetTicksEverFasterAndBlowsWhenItsFuseIsOut) {
    TimerBomb* weapon = MountBomb();
    // Set by hand so that the blast would come out critical if it took over the weapon's flag.
    weapon->crit = true;
    TestEnemy* target = SpawnEnemy({6.0f, 6.0f, 0.0f});
    TimerBombBullet* bomb = Plant(*weapon, *target);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->sprId, 0);
    std::vector<int> tickFrames;
    std::vector<int> frames;
    int frame = 0;
    while (target->hits.empty() && frame < 400) {
        Step();
        ++frame;
        // Moved between two steps, so the bomb has one whole step to catch up before its position
        // is compared at frame 31.
        if (frame == 30) target->transform().SetPosition({6.0f, 7.0f, 0.0f});
        if (frame == 31) {
            EXPECT_EQ(bomb->transform().position(), (Vector3{6.0f, 7.0f, 0.0f})) << "it rides on its target";
        }
        // Compares with the last picture recorded, or with the starting picture 0, so a frame is
        // noted only when the picture changes.
        if (bomb->sprId != (frames.empty() ? 0 : frames.back())) {
            tickFrames.push_back(frame);
            frames.push_back(bomb->sprId);
        }
    }
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_GE(frame * FRAME, FUSE - FRAME);
    EXPECT_LE(frame * FRAME, FUSE + 0.4f);
    EXPECT_FLOAT_EQ(target->hits[0].value, weapon->Damage());
    EXPECT_FALSE(target->hits[0].crit) << "blasts are never critical";
    EXPECT_TRUE(bomb->inPool());
    std::vector<int> ticks;
    // Turns the frames at which the picture changed into tick lengths: changes at frames 60 and
    // 115 would give ticks of 60 and 55 frames. The first is counted from the planting.
    for (size_t i = 0; i < tickFrames.size(); ++i)
        ticks.push_back(tickFrames[i] - (i > 0 ? tickFrames[i - 1] : 0));
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_NEAR(ticks.front() * FRAME, 1.0f, 2 * FRAME) << "the first tick lasts a third of the fuse";
    // A tick ends on a whole frame, so one may come out a frame longer than the tick before it
    // although the curve only falls.
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_LE(ticks[i], ticks[i - 1] + 1) << "tick " << i;
    EXPECT_NEAR(ticks.back() * FRAME, 0.1f, 2 * FRAME) << "the last ticks are as short as allowed";
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], static_cast<int>((i + 1) % 3));
}

TEST_F(SignatureMeleeTest, ABombWhoseTargetDiesBlowsAtOnceWhereTheTargetFell) {
    TimerBomb* weapon = MountBomb();
    TestEnemy* target = SpawnEnemy({6.0f, 6.0f, 0.0f});
    TimerBombBullet* bomb = Plant(*weapon, *target);
    ASSERT_NE(bomb, nullptr);
    StepSeconds(0.5f);
    // No step follows the move, so the blast has to use the place where the target is at its
    // death, not the one the bomb took up in the last step. The two neighbours are three units
    // apart and tell these apart.
    target->transform().SetPosition({6.0f, 9.0f, 0.0f});
    TestEnemy* there = SpawnEnemy({6.6f, 9.0f, 0.0f});
    TestEnemy* whereItWas = SpawnEnemy({6.6f, 6.0f, 0.0f});
    // Acts out a death by hand, the flag first and then the event, so anything listening already
    // finds the target dead.
    target->alive = false;
    target->OnEnemyDie.Invoke(target);
    EXPECT_TRUE(bomb->inPool());
    EXPECT_EQ(there->hits.size(), 1u);
    EXPECT_TRUE(whereItWas->hits.empty());
    EXPECT_TRUE(target->OnEnemyDie.empty()) << "the bomb lets go of its target's death";

    TestEnemy* other = SpawnEnemy({-6.0f, 6.0f, 0.0f});
    TimerBombBullet* cleared = Plant(*weapon, *other);
    ASSERT_NE(cleared, nullptr);
    cleared->Despawn();
    EXPECT_TRUE(other->OnEnemyDie.empty()) << "nor does a bomb taken off the field keep listening";

    FoodCan* can = SpawnCan({-6.0f, -6.0f, 0.0f});
    ASSERT_NE(can, nullptr);
    // The planting on the enemy before has cleared the flag, and without it the can would get no
    // bomb.
    weapon->firstHit = true;
    weapon->OnHit(*can);
    std::vector<TimerBombBullet*> onCan = InPlay<TimerBombBullet>();
    ASSERT_EQ(onCan.size(), 1u);
    EXPECT_EQ(onCan[0]->targetC.get(), can);
    can->Die();
    EXPECT_TRUE(onCan[0]->inPool()) << "a broken can sets its bomb off too";
}

// In a crowd a riding bomb is always touched, and would never show its fuse; left lying where its
// target vanished, a touch sets it off.
TEST_F(SignatureMeleeTest, ARidingBombKeepsTickingThroughTheCrowdButOneLyingFreeGoesOffAtATouch) {
    TimerBomb* weapon = MountBomb();
    TestEnemy* target = SpawnEnemy({6.0f, 6.0f, 0.0f});
    TimerBombBullet* bomb = Plant(*weapon, *target);
    ASSERT_NE(bomb, nullptr);
    TestEnemy* passer = SpawnEnemy({6.3f, 6.0f, 0.0f});
    Step(5);
    EXPECT_TRUE(bomb->IsInitilize);
    EXPECT_TRUE(passer->hits.empty());
    // The passer goes first and then the target, with no step between, so nothing touches the bomb
    // when it is left without a target.
    passer->gameObject().SetActive(false);
    target->gameObject().SetActive(false);
    Step(2);
    EXPECT_TRUE(bomb->IsInitilize) << "the bomb stays where its target was, ticking";
    TestEnemy* walker = SpawnEnemy({6.3f, 6.0f, 0.0f});
    Step(5);
    EXPECT_TRUE(bomb->inPool());
    EXPECT_EQ(walker->hits.size(), 1u);
}

TEST_F(SignatureMeleeTest, ABlastPlantsTheNextBombOnlyForAnAttackThatHasNotPlantedOne) {
    TimerBomb* weapon = MountBomb();
    // The flag says whether the running attack still has a bomb to plant. With false the blast
    // only does damage; with true it also plants a bomb on a living enemy it struck and clears the
    // flag.
    for (const bool pending : {false, true}) {
        TestEnemy* target = SpawnEnemy({6.0f, 6.0f, 0.0f});
        TestEnemy* dead = SpawnEnemy({6.6f, 6.0f, 0.0f});
        // As near to the blast as the living enemy and spawned before it, so a choice that ignored
        // life could settle on this one.
        dead->alive = false;
        TestEnemy* next = SpawnEnemy({6.0f, 6.6f, 0.0f});
        ASSERT_NE(Plant(*weapon, *target), nullptr);
        weapon->firstHit = pending;
        target->alive = false;
        target->OnEnemyDie.Invoke(target);
        std::vector<TimerBombBullet*> bombs = InPlay<TimerBombBullet>();
        EXPECT_EQ(next->hits.size(), 1u);
        if (pending) {
            ASSERT_EQ(bombs.size(), 1u);
            EXPECT_EQ(bombs[0]->targetE.get(), next) << "on the first living enemy the blast struck";
            EXPECT_FALSE(weapon->firstHit);
        } else {
            EXPECT_TRUE(bombs.empty()) << "this attack has planted its bomb already";
        }
        // In the second round a new bomb rides on `next`; it goes back to its pool before its
        // target is destroyed.
        for (TimerBombBullet* bomb : bombs) bomb->Despawn();
        for (TestEnemy* e : {target, dead, next}) scene().Destroy(&e->gameObject());
        Step();
    }
}

TEST_F(SignatureMeleeTest, AcupunctureSlowsAndTorchBurnsWhatTheySwingThrough) {
    WeaponConfig config = Sword();
    // The same number feeds both weapons. Acupuncture passes it on as the slow, while the torch's
    // burn is expected to equal its damage instead.
    config.effectHit = 35;
    auto* needles = MountLook<Acupuncture>(Look("Wooden_Sword", Pref("Acupuncture")), config);
    ASSERT_NE(needles, nullptr);
    TestEnemy* pricked = SpawnEnemy(InSwing(*needles, 15.0f));
    StepSeconds(0.6f);
    ASSERT_EQ(pricked->hits.size(), 1u);
    EXPECT_EQ(pricked->slows, std::vector<float>{35.0f});
    EXPECT_TRUE(pricked->burns.empty());
    scene().Destroy(&pricked->gameObject());

    auto* torch = MountLook<Torch>(Look("Wooden_Sword", Pref("Torch")), config);
    ASSERT_NE(torch, nullptr);
    TestEnemy* burnt = SpawnEnemy(InSwing(*torch, 15.0f));
    StepSeconds(0.6f);
    ASSERT_EQ(burnt->hits.size(), 1u);
    EXPECT_EQ(burnt->burns, std::vector<float>{torch->Damage()});
    EXPECT_TRUE(burnt->slows.empty());

    torch->attackCooling = true;
    FoodCan* can = SpawnCan({-6.0f, 6.0f, 0.0f});
    ASSERT_NE(can, nullptr);
    const float hp = can->CurrentHp();
    torch->OnHit(*can);
    // Long enough for one burn tick and no more. The expected loss is that single tick, so the
    // direct OnHit call must not take any health of its own.
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(can->CurrentHp(), hp - torch->Damage() * FoodCan::BURN_TICK_SHARE) << "the can burns";
}

TEST_F(SignatureMeleeTest, OnceTheirPoolsHaveGrownTheMeleeSignaturesAttackWithoutAllocating) {
    // Mounting is put off into a function because each weapon replaces the one before on the same
    // arm, and the common base type lets one loop drive them all.
    struct Case {
        const char* name;
        std::function<MeleWeapon*()> mount;
    };
    const Case cases[] = {
        {"Mjolnir", [this] { return MountLook<Mjolnir>(Look("Wooden_Sword", Pref("Mjolnir")), Sword()); }},
        {"CatiClub", [this] { return MountClub(7, 8.0f); }},
        {"TimerBomb", [this] { return MountBomb(); }},
        {"Torch", [this] { return MountLook<Torch>(Look("Wooden_Sword", Pref("Torch")), Sword()); }},
    };
    // Past the loading screen, whose end allocates on its own account, in a day that outlasts the test.
    game->timeLeft = 1000;
    StepSeconds(TimerSystem::LOADING_SECONDS);
    for (const Case& c : cases) {
        MeleWeapon* weapon = c.mount();
        ASSERT_NE(weapon, nullptr) << c.name;
        std::vector<TestEnemy*> crowd;
        for (const float angle : {55.0f, 15.0f, -25.0f, 200.0f}) {
            // Three enemies stand in the swing and the fourth behind the player, where Mjolnir's
            // lightning can still find it.
            TestEnemy* e = SpawnEnemy(angle < 180.0f ? InSwing(*weapon, angle)
                                                     : Helper::GetDirectionFromAngle(angle) * 3.0f);
            // The enemies record each strike in a vector; room reserved here keeps that
            // bookkeeping from growing, and so allocating, inside the measured stretch.
            e->hits.reserve(1024);
            e->burns.reserve(1024);
            crowd.push_back(e);
        }
        // Long enough for every kind of step to have come round, Mjolnir's lightning and every bomb the
        // pool hands out blowing up.
        StepSeconds(8.0f);
        // Taken before the measured stretch and compared after it, because a weapon that had
        // stopped attacking would pass the allocation check without proving anything.
        const size_t hits = crowd[0]->hits.size() + crowd[3]->hits.size();
        const size_t before = AllocationCounter::count();
        StepSeconds(3.5f);
        EXPECT_EQ(AllocationCounter::count() - before, 0u) << c.name;
        EXPECT_GT(crowd[0]->hits.size() + crowd[3]->hits.size(), hits) << c.name << " kept fighting";
        player->ClearWeapon();
        for (TestEnemy* e : crowd) scene().Destroy(&e->gameObject());
        // Longer than the three-second fuse, so bombs left over from this weapon are gone before
        // the next one is measured.
        StepSeconds(3.5f);
    }
}

}  // namespace
