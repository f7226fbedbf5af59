/*
 * Checks how damage and healing change the player's health. A hit passes the state and immortality
 * checks, the hit lock, the evasion roll and armor, while plain damage and the loss per second
 * take shorter paths. Each test starts in a run with cleared stats and 100 maximum health, so
 * percentages and points are the same number. Because a hit locks out the next one, tests that hit
 * repeatedly either wait or set canHit again.
 */
#include "player/FightFixture.h"

#include "core/Constant.h"
#include "player/CharacterVisual.h"

namespace {

class PlayerDamageTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
    }

    // Hits with the lock lifted each time, so that only the evasion roll decides.
    int CountEvaded(float evasion, int hits) {
        // The cap is lifted to 100 so that the requested evasion is used in full.
        stats->MaxEvasion = 100;
        stats->Evasion.SetValueCount(evasion);
        int evaded = 0;
        for (int i = 0; i < hits; ++i) {
            player->currentHp = MAX_HP;
            player->canHit = true;
            player->TakeHit(1.0f, nullptr);
            // With no armor a hit of 1 always costs health, so unchanged health means the hit was
            // evaded.
            if (player->currentHp == MAX_HP) ++evaded;
        }
        return evaded;
    }
};

TEST_F(PlayerDamageTest, SecondHitWithinTheLockIsIgnoredEvenAfterAnEvadedHit) {
    stats->MaxEvasion = 100;
    stats->Evasion.SetValueCount(100.0f);
    player->TakeHit(10.0f, nullptr);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP) << "an evasion of 100 evades every draw";
    // Evasion can no longer save the player now, so if health stays full the lock must be the
    // reason.
    stats->Evasion.SetValueCount(-100.0f);
    player->TakeHit(10.0f, nullptr);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP) << "the evaded hit still locked the next one";
    // Two extra frames make sure the lock has run out before the next hit.
    StepSeconds(Player::HIT_LOCK_TIME + 2 * FRAME);
    player->TakeHit(10.0f, nullptr);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP - 10.0f);
    player->TakeHit(10.0f, nullptr);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP - 10.0f);
}

TEST_F(PlayerDamageTest, EvasionDrawsFromOneToNinetyNine) {
    constexpr int HITS = 2000;
    EXPECT_EQ(CountEvaded(0.0f, HITS), 0);
    EXPECT_EQ(CountEvaded(1.0f, HITS), 0) << "no draw is below 1";
    EXPECT_EQ(CountEvaded(100.0f, HITS), HITS) << "every draw is below 100";
    const double share = static_cast<double>(CountEvaded(60.0f, HITS)) / HITS;
    // A hit is evaded when the draw is below the evasion. Draws are whole numbers from 1 to 99, so
    // 60 wins on 1 to 59, which is 59 of 99 or about 0.596.
    EXPECT_NEAR(share, 59.0 / 99.0, 0.04);
    const double nearlyAll = static_cast<double>(CountEvaded(99.0f, HITS)) / HITS;
    EXPECT_NEAR(nearlyAll, 98.0 / 99.0, 0.01);
    EXPECT_LT(nearlyAll, 1.0) << "a draw of 99 is not below 99";
}

TEST_F(PlayerDamageTest, EvasionIsCappedByTheRunsMaximum) {
    // MaxEvasion keeps the run's own value here, unlike in CountEvaded.
    stats->Evasion.SetValueCount(100.0f);
    int evaded = 0;
    for (int i = 0; i < 1000; ++i) {
        player->currentHp = MAX_HP;
        player->canHit = true;
        player->TakeHit(1.0f, nullptr);
        if (player->currentHp == MAX_HP) ++evaded;
    }
    // An evasion of 100 gives the same share as 60 does, so the cap in force is 60.
    EXPECT_NEAR(evaded / 1000.0, 59.0 / 99.0, 0.05);
}

TEST_F(PlayerDamageTest, ArmorReducesEveryHitButLetsOneThrough) {
    struct Case {
        float hit;
        float armor;
        float expected;
    };
    // Armor is subtracted and the result is raised to at least 1: 10 - 3 = 7, while 5 - 10 and 2.5
    // - 2 = 0.5 both become 1. Negative armor adds damage, 8 + 2 = 10.
    for (const Case& c : {Case{10.0f, 3.0f, 7.0f}, Case{5.0f, 10.0f, 1.0f}, Case{2.5f, 2.0f, 1.0f},
                          Case{8.0f, -2.0f, 10.0f}}) {
        stats->Armor.SetValueCount(c.armor);
        player->currentHp = MAX_HP;
        player->canHit = true;
        player->TakeHit(c.hit, nullptr);
        EXPECT_FLOAT_EQ(MAX_HP - player->currentHp, c.expected) << c.hit << " against armor " << c.armor;
    }
}

TEST_F(PlayerDamageTest, HitsAreIgnoredOutsideGameplayAndWhileImmortal) {
    game->SetState(GameState::Pause);
    player->TakeHit(10.0f, nullptr);
    player->TakeDamage(10.0f, false);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP);
    EXPECT_TRUE(player->canHit) << "an ignored hit starts no lock";
    // Gameplay is restored first, so the second half tests immortality alone.
    game->SetState(GameState::Gameplay);
    player->SetImortal();
    player->TakeHit(10.0f, nullptr);
    player->TakeDamage(10.0f, false);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP);
}

TEST_F(PlayerDamageTest, HitTakenRaisesWeaponDamageUntilTheNextDay) {
    stats->DamageWhenTakeHit.Setvalue(5.0f);
    player->TakeHit(10.0f, nullptr);
    // Long enough for the hit lock to end, so the second hit counts too and the bonus reaches 5 +
    // 5 = 10.
    StepSeconds(0.2f);
    player->TakeHit(10.0f, nullptr);
    EXPECT_FLOAT_EQ(stats->OnHitDamageAdd.Value(), 10.0f);
    player->TakeDamage(10.0f, false);
    EXPECT_FLOAT_EQ(stats->OnHitDamageAdd.Value(), 10.0f) << "damage that is not a hit adds nothing";
}

TEST_F(PlayerDamageTest, AHitToExactlyZeroKillsAndStillReportsTheDamage) {
    player->currentHp = 10.0f;
    std::vector<float> reported;
    auto subscription =
        engine.events().Subscribe(Constant::ON_PLAYER_TAKE_DAMAGE,
                                  [&](const EventPayload& payload) { reported.push_back(payload.value); });
    int hpChanges = 0;
    player->OnHpChange.Connect([&hpChanges] { ++hpChanges; });
    player->TakeHit(10.0f, nullptr);
    engine.events().Unsubscribe(subscription);
    // Health of exactly zero already counts as dead.
    EXPECT_FLOAT_EQ(player->currentHp, 0.0f);
    EXPECT_TRUE(player->dieing);
    EXPECT_FALSE(player->IsAlive());
    // Death pauses the run at once, in the same call as the hit.
    EXPECT_EQ(game->State, GameState::Pause);
    EXPECT_EQ(reported, std::vector<float>{10.0f});
    // Damage and death together announce a single health change.
    EXPECT_EQ(hpChanges, 1);
    EXPECT_TRUE(player->graveStone->activeSelf());
    EXPECT_FALSE(player->currentVisual->gameObject().activeSelf());
    EXPECT_FALSE(player->tankMovement->IsInitialize);
    EXPECT_EQ(player->playerData.totalDie, 1);
}

TEST_F(PlayerDamageTest, HpLossPerSecondSkipsArmorEvasionAndTheLockAndCanKill) {
    stats->HpLostPerSec.Setvalue(3.0f);
    stats->Armor.SetValueCount(50.0f);
    stats->MaxEvasion = 100;
    stats->Evasion.SetValueCount(100.0f);
    stats->DamageWhenTakeHit.Setvalue(5.0f);
    // The lock is closed and armor and evasion are set high, so any of them would stop the loss if
    // it were treated as a hit.
    player->canHit = false;
    player->OnTick();
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP - 3.0f);
    // The loss also earns no on-hit damage bonus.
    EXPECT_FLOAT_EQ(stats->OnHitDamageAdd.Value(), 0.0f);
    player->currentHp = 2.0f;
    // A loss of 3 from a health of 2 kills like any other damage.
    player->OnTick();
    EXPECT_TRUE(player->dieing);
}

TEST_F(PlayerDamageTest, RegenerationComesOncePerTickAfterTheLoss) {
    stats->HpRegen.SetValueCount(4.0f);
    stats->HpLostPerSec.Setvalue(1.0f);
    player->currentHp = 50.0f;
    player->OnTick();
    // One tick takes 1 and gives 4: 50 - 1 + 4 = 53.
    EXPECT_FLOAT_EQ(player->currentHp, 53.0f);
    stats->CannotRegen.SetValue(true);
    player->OnTick();
    // Blocking regeneration leaves the loss in place, so 53 drops to 52.
    EXPECT_FLOAT_EQ(player->currentHp, 52.0f);
}

TEST_F(PlayerDamageTest, LowHealthRegenerationDoublesStrictlyBelowHalf) {
    stats->HpRegen.SetValueCount(2.0f);
    stats->DoubleRegenLowHp.SetValue(true);
    player->currentHp = 49.9f;
    player->AutoRecovery();
    // 49.9 is below half of 100, so the regeneration of 2 doubles to 4; at exactly 50 it stays 2.
    EXPECT_FLOAT_EQ(player->currentHp, 53.9f);
    player->currentHp = 50.0f;
    player->AutoRecovery();
    EXPECT_FLOAT_EQ(player->currentHp, 52.0f);
}

TEST_F(PlayerDamageTest, HealingStopsAtMaximumAndIgnoresNothingValues) {
    player->currentHp = 95.0f;
    player->RecoverHpValue(20.0f);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP);
    player->currentHp = 40.0f;
    player->RecoverHpValue(0.0f);
    player->RecoverHpValue(-5.0f);
    player->RecoverHpPercent(-10.0f);
    EXPECT_FLOAT_EQ(player->currentHp, 40.0f);
    player->RecoverHpPercent(10.0f);
    // The percentage is of maximum health, so 10 percent adds 10; of the current 40 it would add
    // only 4.
    EXPECT_FLOAT_EQ(player->currentHp, 50.0f);
}

TEST_F(PlayerDamageTest, LifeLeechHealsOnePercentAndCountsUntilTheTick) {
    player->currentHp = 50.0f;
    player->LifeLeech();
    player->LifeLeech();
    // Each leech gives 1 percent of the maximum, so two bring 50 to 52.
    EXPECT_FLOAT_EQ(player->currentHp, 52.0f);
    EXPECT_EQ(player->LifeLeechCount(), 2);
    player->OnTick();
    EXPECT_EQ(player->LifeLeechCount(), 0);
}

TEST_F(PlayerDamageTest, BerserkGrowsWithMissingHealth) {
    stats->DamageWhenLowHp.Setvalue(0.5f);
    player->TakeDamage(40.0f, false);
    // The bonus is the missing health times the stat: 40 x 0.5 = 20. Healing 20 recalculates it to
    // 20 x 0.5 = 10.
    EXPECT_FLOAT_EQ(stats->BerserkDamageAdd.Value(), 20.0f);
    player->RecoverHpValue(20.0f);
    EXPECT_FLOAT_EQ(stats->BerserkDamageAdd.Value(), 10.0f);
}

}  // namespace
