/*
 * Checks the life of a bullet from shot to pool: flight distance, piercing, damage fixed at
 * firing, reuse, and the special cases of bows, thrown weapons and guns that are reloading. Tests
 * mount a weapon on the player, place enemies relative to it and step the simulation, then read
 * the hits each enemy recorded. Most fire by hand with the weapon's cooldown flag set, so that no
 * automatic shot disturbs the counts; the thrown weapon and reload tests let the weapon attack by
 * itself.
 */
#include "player/FightFixture.h"

#include "support/PlayerArms.h"
#include "weapons/BowWeapon.h"
#include "weapons/RangeWeapon.h"
#include "weapons/WeaponBullet.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponRange.h"

namespace {

class BulletTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }

    // Spent bullets stay in the scene for reuse, so a plain search would return them as well; only
    // those both initialised and active are in flight.
    std::vector<WeaponBullet*> LiveBullets() {
        std::vector<WeaponBullet*> all;
        scene().FindObjectsOfType(all);
        std::vector<WeaponBullet*> live;
        for (WeaponBullet* b : all) {
            if (b->IsInitilize && b->gameObject().activeInHierarchy()) live.push_back(b);
        }
        return live;
    }

    // A shot along +x from the weapon's fire point, with the weapon kept from attacking by itself.
    WeaponBullet* Fire(RangeWeapon& weapon, bool critical = false) {
        weapon.attackCooling = true;
        weapon.firePos->SetRotation(0.0f);
        return weapon.ShotBullet(critical);
    }
};

TEST_F(BulletTest, ABulletThatHitsNothingEndsAfterOneAndAHalfRanges) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    WeaponBullet* bullet = Fire(*pistol);
    ASSERT_NE(bullet, nullptr);
    const Vector3 start = bullet->transform().position();
    const float distance = pistol->UnitRange() * WeaponBullet::FLIGHT_RANGE_FACTOR;
    EXPECT_FLOAT_EQ(bullet->MaxDistance(), distance);
    const float flight = distance / pistol->bulletSpeed;
    // Stops 0.05 s short of the end, when the bullet must still be flying. The position may be off
    // by two frames of travel, and the next 0.1 s carries it past the end.
    StepSeconds(flight - 0.05f);
    EXPECT_TRUE(bullet->IsInitilize);
    EXPECT_NEAR(bullet->transform().position().x - start.x, distance - 0.05f * pistol->bulletSpeed,
                pistol->bulletSpeed * 2 * FRAME);
    StepSeconds(0.1f);
    EXPECT_FALSE(bullet->IsInitilize);
    EXPECT_TRUE(bullet->inPool());
}

TEST_F(BulletTest, PiercingCountsTheExtraEnemiesABulletPassesThrough) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    struct Case {
        int piercing;
        bool all;
        size_t hit;
    };
    // With five enemies in line, piercing 0 stops at the first and piercing 2 hits 1 + 2 = 3. The
    // last case keeps piercing 0 and shows that the flag overrides the count.
    for (const Case& c : {Case{0, false, 1}, Case{2, false, 3}, Case{0, true, 5}}) {
        std::vector<TestEnemy*> line;
        const Vector3 from = pistol->firePos->position();
        for (int i = 0; i < 5; ++i) line.push_back(SpawnEnemy(from + Vector3{0.6f + 0.6f * i, 0.0f, 0.0f}));
        // Set before firing because the bullet takes its count from the weapon, while the flag
        // below is set on the bullet itself before it has moved.
        pistol->piecrcingBase = c.piercing;
        WeaponBullet* bullet = Fire(*pistol);
        bullet->piercingAll = c.all;
        StepSeconds(1.0f);
        size_t hit = 0;
        for (TestEnemy* e : line) {
            hit += e->hits.size();
            scene().Destroy(&e->gameObject());
        }
        // The bullet goes back to the pool and may be handed out again, so the flag must not stay
        // on it.
        bullet->piercingAll = false;
        EXPECT_EQ(hit, c.hit) << "piercing " << c.piercing << (c.all ? " all" : "");
        Step();
    }
}

TEST_F(BulletTest, ABulletKeepsTheDamageAndCriticalFlagItWasFiredWith) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    TestEnemy* enemy = SpawnEnemy(pistol->firePos->position() + Vector3{1.5f, 0.0f, 0.0f});
    const float damage = pistol->Damage();
    Fire(*pistol, true);
    // Raised while the bullet is in the air. The hit must still carry the value read before, and
    // being critical only sets the flag beside that value.
    stats->Damage.SetValueCount(100.0f);
    StepSeconds(0.5f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->hits[0].value, damage);
    EXPECT_TRUE(enemy->hits[0].crit);
}

TEST_F(BulletTest, BulletsComeBackFromThePool) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    WeaponBullet* first = Fire(*pistol);
    StepSeconds(1.0f);
    WeaponBullet* second = Fire(*pistol);
    // Compares addresses: the second shot gets the very same object, not an equal one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->poolingKey, WeaponFactory::BulletTemplateName("Pistol"));
}

TEST_F(BulletTest, ABowLoosesAFanOfArrowsAllCriticalOrNone) {
    auto* bow = Mount<BowWeapon>("Short_Bow");
    ASSERT_NE(bow, nullptr);
    stats->ExtraArrow.SetValue(2);
    bow->attackCooling = true;
    WeaponArm& arm = ArmOf(*player, 0);
    arm.HandSlot->SetRotation(40.0f);
    // Even odds let both outcomes occur. If the arrows rolled one by one, three would agree once
    // in four volleys, so six agreeing volleys in a row would come up about once in 4096 runs.
    bow->critBase = 50.0f;
    for (int volley = 0; volley < 6; ++volley) {
        bow->Shot();
        std::vector<WeaponBullet*> arrows = LiveBullets();
        ASSERT_EQ(arrows.size(), 3u);
        std::vector<float> angles;
        for (WeaponBullet* arrow : arrows) {
            angles.push_back(Helper::Get360Angle(arrow->transform().rotation()));
            EXPECT_EQ(arrow->isCrit, arrows[0]->isCrit);
        }
        // The search promises no order, so the angles are sorted first. Three arrows spread 15
        // degrees apart around the hand's 40 give 25, 40 and 55.
        std::sort(angles.begin(), angles.end());
        EXPECT_NEAR(angles[0], 25.0f, 1e-3f);
        EXPECT_NEAR(angles[1], 40.0f, 1e-3f);
        EXPECT_NEAR(angles[2], 55.0f, 1e-3f);
        // Without this the next volley would find six live arrows instead of three.
        for (WeaponBullet* arrow : arrows) arrow->Despawn();
    }
}

TEST_F(BulletTest, AThrownWeaponHidesWhileItsCopyFlies) {
    auto* knife = Mount<RangeWeapon>("Throwing_Knife");
    ASSERT_NE(knife, nullptr);
    SpawnEnemy(knife->weaponRange->transform().position() + Vector3{1.5f, 0.0f, 0.0f});
    bool sawHidden = false;
    bool released = false;
    // Ends once the icon has been hidden and is back; the 40 frames only bound the wait.
    for (int i = 0; i < 40 && !(sawHidden && knife->icon->enabled()); ++i) {
        Step();
        // Updated before the icon is checked, because the icon may already be hidden in the frame
        // where the copy appears.
        released = released || !LiveBullets().empty();
        sawHidden = sawHidden || !knife->icon->enabled();
        if (!released) {
            EXPECT_TRUE(knife->icon->enabled()) << "shown until the release";
        }
    }
    EXPECT_TRUE(released);
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(knife->icon->enabled()) << "shown again once the arm has swung back";
}

TEST_F(BulletTest, GunsHoldFireDuringTheReloadPause) {
    auto* pistol = Mount<RangeWeapon>("Pistol");
    TestEnemy* enemy = SpawnEnemy(pistol->weaponRange->transform().position() + Vector3{1.5f, 0.0f, 0.0f});
    player->gunReloading = true;
    StepSeconds(0.5f);
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_FALSE(pistol->attackCooling) << "no cooldown starts while the gun waits";
    player->gunReloading = false;
    // With no cooldown running, the shot leaves as soon as the pause ends, so 0.3 s is enough for
    // exactly one hit.
    StepSeconds(0.3f);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

}  // namespace
