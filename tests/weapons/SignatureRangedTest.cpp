/*
 * Checks ranged weapons with special shots: lightning that leaps between enemies, a strike that
 * comes late, and bullets that leave at random angles. Most tests set attackCooling and call the
 * attack or hit method themselves, then read the enemies' records and the pooled bullets or
 * lightning lines in play. A line is recognised by its midpoint, so it has to be read while it is
 * still showing, within 0.2 seconds of being drawn. The last test lets the weapons fire by
 * themselves and counts allocations once the pools have grown.
 */
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "render/AllocationCounter.h"
#include "services/AnimationEffect.h"
#include "support/PlayerArms.h"
#include "weapons/FairyWand.h"
#include "weapons/ShortGun.h"
#include "weapons/SignatureFixture.h"
#include "weapons/Taser_Gun.h"
#include "weapons/ThunderStaff.h"
#include "weapons/ThunderSuriken.h"

namespace {

// Mounts weapons on the pistol's picture and numbers, and can freeze one at a known aim so that
// bullet angles are compared with a fixed direction.
class SignatureRangedTest : public SignatureFixture {
protected:
    // In degrees. Being a whole number, it lets a whole-degree spread be checked on the difference
    // between a bullet's angle and the aim.
    static constexpr float AIM = 40.0f;

    static WeaponTemplate Pref(const char* behaviour, bool firesBullets = true) {
        WeaponTemplate pref;
        pref.behaviour = behaviour;
        // Without a bullet name MountLook registers no bullet template, which suits a weapon that
        // strikes directly.
        if (firesBullets) {
            pref.bullet = "WeaponBullet";
            pref.bulletSpeed = 14.0f;
        }
        return pref;
    }

    // The pistol's numbers, never critical by itself.
    WeaponConfig Pistol() {
        WeaponConfig config = Config("Pistol");
        config.critChance = 0.0f;
        return config;
    }

    // Keeps the weapon from attacking by itself and points its hand at AIM degrees.
    void Hold(Weapon& weapon) {
        // Both are needed: the flag stops shots that would add to the counted bullets, and the
        // hand's rotation is the angle the offsets are measured from.
        weapon.attackCooling = true;
        ArmOf(*player, 0).HandSlot->SetRotation(AIM);
    }

    void DespawnBullets() {
        for (WeaponBullet* bullet : InPlay<WeaponBullet>()) bullet->Despawn();
    }
};

TEST_F(SignatureRangedTest, ThunderStaffStrikesItsTargetAndLeapsAtFullDamageToEverythingNearIt) {
    WeaponConfig config = Pistol();
    // At 100 the critical roll cannot fail, so the same outcome can be demanded of the target and
    // of each chained enemy.
    config.critChance = 100.0f;
    WeaponTemplate pref = Pref("ThunderStaff", false);
    pref.weaponFx = LIGHTNING;
    auto* staff = MountLook<ThunderStaff>(Look("Pistol", pref), config);
    ASSERT_NE(staff, nullptr);
    staff->attackCooling = true;
    const float chain = ThunderStaff::CHAIN_RANGE_FACTOR * staff->UnitRange();
    const Vector3 center{4.0f, 3.0f, 0.0f};
    TestEnemy* first = SpawnEnemy(center);
    std::vector<TestEnemy*> near;
    for (int i = 0; i < 12; ++i) {
        // A ring of twelve, 30 degrees apart and spiralling outward: the first stands at 0.3 of
        // the chain range, the last at 0.3 + 0.05 * 11 = 0.85, so all of them are within reach.
        near.push_back(SpawnEnemy(center + Helper::GetDirectionFromAngle(30.0f * static_cast<float>(i)) *
                                               (chain * (0.3f + 0.05f * static_cast<float>(i)))));
    }
    // Well inside the chain range, so only its being dead can spare it. The far enemy below is
    // alive and spared by distance alone, its edge 0.2 outside.
    TestEnemy* dead = SpawnEnemy(center + Helper::GetDirectionFromAngle(15.0f) * (chain * 0.5f));
    dead->alive = false;
    TestEnemy* far =
        SpawnEnemy(center + Helper::GetDirectionFromAngle(200.0f) * (chain + ENEMY_RADIUS + 0.2f));
    // The target is set by hand because the weapon is kept from attacking by itself.
    staff->target = &first->gameObject();
    staff->PerformAttack();
    ASSERT_EQ(first->hits.size(), 1u);
    EXPECT_FLOAT_EQ(first->hits[0].value, staff->Damage());
    EXPECT_FLOAT_EQ(first->hits[0].pushBack, staff->pushBackBase);
    EXPECT_TRUE(first->hits[0].crit);
    // Read with no step after the attack, so the lines have not yet played out. Thirteen are
    // expected: one to the target and twelve onward from it.
    const std::vector<Vector3> lines = LineMiddles();
    EXPECT_EQ(lines.size(), near.size() + 1) << "one line per enemy struck";
    EXPECT_TRUE(HasPoint(lines, (staff->firePos->position() + center) * 0.5f))
        << "from the fire point to the target";
    for (size_t i = 0; i < near.size(); ++i) {
        ASSERT_EQ(near[i]->hits.size(), 1u) << i;
        EXPECT_FLOAT_EQ(near[i]->hits[0].value, staff->Damage()) << "chained enemies take full damage";
        EXPECT_TRUE(near[i]->hits[0].crit);
        EXPECT_TRUE(HasPoint(lines, (center + near[i]->transform().position()) * 0.5f)) << i;
    }
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_TRUE(far->hits.empty());
    EXPECT_FALSE(ArmOf(*player, 0).Attacking()) << "the attack ends at once";
    EXPECT_TRUE(InPlay<WeaponBullet>().empty());
}

TEST_F(SignatureRangedTest, TaserChainsHalfDamageWithFullSlowAndOnHitEffectsFromTheEnemyHit) {
    WeaponConfig config = Pistol();
    config.effectHit = 40;
    WeaponTemplate pref = Pref("Taser_Gun");
    pref.weaponFx = LIGHTNING;
    auto* taser = MountLook<Taser_Gun>(Look("Pistol", pref), config);
    ASSERT_NE(taser, nullptr);
    // At 100 the burn is certain, so each struck enemy must show it and no random roll can upset
    // the test.
    stats->BurningHit.Setvalue(100.0f);
    taser->attackCooling = true;
    // Aimed along the x axis, so the bullet meets the enemy 1.5 units ahead, while the two at 1.2
    // above and 1.6 below are off its path and can be hurt only by the chain.
    taser->firePos->SetRotation(0.0f);
    const float chain = Taser_Gun::CHAIN_RANGE_FACTOR * taser->UnitRange();
    const Vector3 at = taser->firePos->position() + Vector3{1.5f, 0.0f, 0.0f};
    TestEnemy* hit = SpawnEnemy(at);
    TestEnemy* up = SpawnEnemy(at + Vector3{0.0f, 1.2f, 0.0f});
    TestEnemy* down = SpawnEnemy(at + Vector3{0.3f, -1.6f, 0.0f});
    TestEnemy* far = SpawnEnemy(at + Vector3{0.0f, chain + ENEMY_RADIUS + 0.3f, 0.0f});
    taser->ShotBullet(false);
    // Stops on the very frame of the hit, while the lightning lines are still there to be counted.
    for (int frame = 0; frame < 30 && hit->hits.empty(); ++frame) Step();
    ASSERT_EQ(hit->hits.size(), 1u);
    EXPECT_FLOAT_EQ(hit->hits[0].value, taser->Damage()) << "the bullet's own damage";
    EXPECT_EQ(hit->slows, std::vector<float>{40.0f});
    EXPECT_EQ(hit->burns, std::vector<float>{taser->Damage()});
    const std::vector<Vector3> lines = LineMiddles();
    EXPECT_EQ(lines.size(), 2u) << "no line drawn as a muzzle flash, one per enemy shocked";
    for (TestEnemy* chained : {up, down}) {
        ASSERT_EQ(chained->hits.size(), 1u);
        // Only the damage is halved for the chain; the slow of 40 and the burn keep the full
        // values the enemy hit by the bullet received.
        EXPECT_FLOAT_EQ(chained->hits[0].value, taser->Damage() * 0.5f);
        EXPECT_FLOAT_EQ(chained->hits[0].pushBack, taser->pushBackBase);
        EXPECT_EQ(chained->slows, std::vector<float>{40.0f}) << "the full slow";
        EXPECT_EQ(chained->burns, std::vector<float>{taser->Damage()}) << "and the on-hit effects";
        EXPECT_TRUE(HasPoint(lines, (at + chained->transform().position()) * 0.5f));
    }
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(far->slows.empty());
}

TEST_F(SignatureRangedTest, ThunderSurikenStrikesAgainLaterOnlyWhatStillStandsAndNeverCritically) {
    WeaponConfig config = Pistol();
    config.damage = 2.0f;
    WeaponTemplate pref = Pref("ThunderSuriken");
    pref.weaponFx = SPARK;
    pref.weaponFxScale = 2.0f;
    // The checks sit on both sides of this delay: nothing at 0.4 seconds, then a strike within the
    // next 12 frames.
    pref.delayStrike = 0.5f;
    auto* star = MountLook<ThunderSuriken>(Look("Pistol", pref), config);
    ASSERT_NE(star, nullptr);
    star->attackCooling = true;
    // Set so that the late strike would be critical if it took over the weapon's flag.
    star->crit = true;
    TestEnemy* lives = SpawnEnemy({9.0f, 9.0f, 0.0f});
    TestEnemy* dies = SpawnEnemy({-9.0f, 9.0f, 0.0f});
    FoodCan* can = SpawnCan({9.0f, -9.0f, 0.0f});
    ASSERT_NE(can, nullptr);
    const float hp = can->CurrentHp();
    star->OnHit(*lives);
    star->OnHit(*dies);
    star->OnHit(*can);
    StepSeconds(0.4f);
    EXPECT_TRUE(lives->hits.empty()) << "the strike waits";
    // Dies during the wait, after being hit and before the strike is due, so the strike has to
    // look at the target again when its time comes.
    dies->alive = false;
    for (int frame = 0; frame < 12 && lives->hits.empty(); ++frame) Step();
    ASSERT_EQ(lives->hits.size(), 1u);
    EXPECT_FLOAT_EQ(lives->hits[0].value, star->Damage());
    EXPECT_FLOAT_EQ(lives->hits[0].pushBack, star->pushBackBase);
    EXPECT_FALSE(lives->hits[0].crit);
    EXPECT_TRUE(dies->hits.empty());
    EXPECT_FLOAT_EQ(can->CurrentHp(), hp - star->Damage());
    bool shown = false;
    for (const AnimationEffect* fx : InPlay<AnimationEffect>()) {
        // The can is struck as well and may show the same effect, so the position picks out the
        // one on the living enemy.
        if (fx->poolingKey == SPARK && fx->transform().position() == lives->transform().position()) {
            shown = true;
            EXPECT_FLOAT_EQ(fx->transform().localScale().x, 2.0f);
        }
    }
    EXPECT_TRUE(shown);
    // Twice the delay, which would be time enough for a second strike to arrive.
    StepSeconds(1.0f);
    EXPECT_EQ(lives->hits.size(), 1u) << "one strike per hit";
}

TEST_F(SignatureRangedTest, ShortGunPelletsEachLeaveAtTheirOwnWholeDegreeWithinThirtyOfTheAim) {
    // A single pellet is included to show that it is scattered too and does not simply follow the
    // aim.
    for (const int pellets : {1, 5}) {
        WeaponConfig config = Pistol();
        config.bulletNumb = pellets;
        auto* gun = MountLook<ShortGun>(Look("Pistol", Pref("ShortGun")), config);
        ASSERT_NE(gun, nullptr);
        Hold(*gun);
        gun->crit = true;
        std::set<int> offsets;
        for (int volley = 0; volley < 20; ++volley) {
            gun->Shot();
            std::vector<WeaponBullet*> bullets = InPlay<WeaponBullet>();
            ASSERT_EQ(bullets.size(), static_cast<size_t>(pellets));
            for (WeaponBullet* bullet : bullets) {
                // Wrapped to a signed angle around zero, so a pellet at 350 degrees with an aim of
                // 40 reads as -50 and not 310.
                const float offset = Helper::Get180Anlge(bullet->transform().rotation() - AIM);
                EXPECT_NEAR(offset, std::round(offset), 1e-3f);
                EXPECT_GE(offset, -30.0f - 1e-3f);
                // The top is 29 and not 30: the whole degrees run from -30 up to but not including
                // 30, which makes 60 possible angles.
                EXPECT_LE(offset, 29.0f + 1e-3f);
                EXPECT_TRUE(bullet->isCrit);
                offsets.insert(static_cast<int>(std::round(offset)));
            }
            // Each volley is counted on its own, so the pellets of the last one must be back in
            // the pool.
            DespawnBullets();
        }
        // Even the single-pellet round makes 20 draws from 60 angles, so more than ten different
        // ones are to be expected; a fixed fan of five would give only five.
        EXPECT_GT(offsets.size(), 10u) << pellets << " pellets: every pellet draws its own angle";
    }
}

TEST_F(SignatureRangedTest, FairyWandShootsAlongItsAimAndSendsTheRestAnywhere) {
    for (const int count : {1, 4}) {
        WeaponConfig config = Pistol();
        config.bulletNumb = count;
        auto* wand = MountLook<FairyWand>(Look("Pistol", Pref("FairyWand")), config);
        ASSERT_NE(wand, nullptr);
        Hold(*wand);
        wand->crit = true;
        wand->Shot();
        std::vector<WeaponBullet*> bullets = InPlay<WeaponBullet>();
        ASSERT_EQ(bullets.size(), static_cast<size_t>(count));
        int aimed = 0;
        for (WeaponBullet* bullet : bullets) {
            // Adds one for a bullet that leaves along the aim. A lone bullet has to be that one,
            // so a wand with a count of 1 still shoots straight.
            aimed += std::fabs(Helper::Get180Anlge(bullet->transform().rotation() - AIM)) < 1e-3f ? 1 : 0;
            EXPECT_TRUE(bullet->isCrit);
        }
        EXPECT_EQ(aimed, 1) << count << " bullets: one along the fire point, the rest in random directions";
        DespawnBullets();
    }
}

TEST_F(SignatureRangedTest, OnceTheirPoolsHaveGrownTheRangedSignaturesAttackWithoutAllocating) {
    const auto lightning = [](const char* behaviour, bool firesBullets) {
        WeaponTemplate pref = Pref(behaviour, firesBullets);
        pref.weaponFx = LIGHTNING;
        return pref;
    };
    // Five bullets a shot for the two weapons that spread them, so their pools are tried with more
    // than one bullet at a time.
    WeaponConfig volley = Pistol();
    volley.bulletNumb = 5;
    WeaponTemplate star = Pref("ThunderSuriken");
    star.weaponFx = SPARK;
    struct Case {
        const char* name;
        std::function<Weapon*()> mount;
    };
    const Case cases[] = {
        {"ThunderStaff",
         [&] { return MountLook<ThunderStaff>(Look("Pistol", lightning("ThunderStaff", false)), Pistol()); }},
        {"Taser_Gun",
         [&] { return MountLook<Taser_Gun>(Look("Pistol", lightning("Taser_Gun", true)), Pistol()); }},
        {"ThunderSuriken", [&] { return MountLook<ThunderSuriken>(Look("Pistol", star), Pistol()); }},
        {"ShortGun", [&] { return MountLook<ShortGun>(Look("Pistol", Pref("ShortGun")), volley); }},
        {"FairyWand", [&] { return MountLook<FairyWand>(Look("Pistol", Pref("FairyWand")), volley); }},
    };
    // Past the loading screen, whose end allocates on its own account, in a day that outlasts the test.
    game->timeLeft = 1000;
    StepSeconds(TimerSystem::LOADING_SECONDS);
    for (const Case& c : cases) {
        Weapon* weapon = c.mount();
        ASSERT_NE(weapon, nullptr) << c.name;
        std::vector<TestEnemy*> crowd;
        for (const Vector3& at :
             {Vector3{2.0f, 1.0f, 0.0f}, Vector3{2.8f, 1.6f, 0.0f}, Vector3{2.6f, 0.2f, 0.0f}}) {
            // The second and third enemies each stand one unit from the first, close enough
            // together for lightning to leap between them.
            TestEnemy* e = SpawnEnemy(at);
            e->hits.reserve(4096);
            e->slows.reserve(4096);
            crowd.push_back(e);
        }
        // Lets the pools reach their working size; allocations made here are left out, since the
        // counter is read only afterwards.
        StepSeconds(4.0f);
        const size_t hits = crowd[0]->hits.size();
        const size_t before = AllocationCounter::count();
        StepSeconds(3.0f);
        EXPECT_EQ(AllocationCounter::count() - before, 0u) << c.name;
        EXPECT_GT(crowd[0]->hits.size(), hits) << c.name << " kept fighting";
        // The weapon goes before its enemies, and the second that follows lets bullets and delayed
        // strikes run out before the next weapon is mounted.
        player->ClearWeapon();
        for (TestEnemy* e : crowd) scene().Destroy(&e->gameObject());
        StepSeconds(1.0f);
    }
}

}  // namespace
