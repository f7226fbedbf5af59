/*
 * Drives the stats controller through the stages of a run and checks the numbers after each.
 * StartGame gives day 0 and the starting purse, NextDay raises the day number and from the second
 * day on also saves the record and pays interest, EndWave pays the day's reward, and EndGame moves
 * the totals into the player profile. The run record shares its inventory and skills with the item
 * and skill controllers, so what is bought through them counts here. CalculateAttribute rebuilds
 * the stats from the character, items and weapons, which drops bonuses gathered during play.
 */
#include <gtest/gtest.h>

#include "stats/RunFixture.h"

namespace {

using StatsControllerTest = RunFixture;

TEST_F(StatsControllerTest, NewRunStartsAtDayZeroWithTheStartingPurse) {
    stats->StartGame();
    EXPECT_EQ(stats->CurrentCoin(), 300);
    EXPECT_EQ(stats->CurrentRerollCost(), 20);
    EXPECT_EQ(stats->CurrentWave(), 0);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Wooden_Sword*0"}));
    EXPECT_EQ(Record().itemIngame, items->itemIngames) << "the record shares the live inventory";
    EXPECT_EQ(Record().skillIngame, skills->ingameData);
    EXPECT_EQ(stats->MaxHP.Value(), BASE_MAX_HP);
    NextDay();
    EXPECT_EQ(stats->CurrentWave(), 1);
    EXPECT_EQ(stats->WaveTime(), stats->configWave.waveTime);
    EXPECT_EQ(stats->configWave.wave, 1);
}

TEST_F(StatsControllerTest, StartWeaponFollowsTheCharacter) {
    // Leftovers of an earlier run, set so that the zeros after StartRun prove a reset.
    stats->lastWave = 7;
    stats->lastPiece = 3;
    StartRun(EIdChar::Char_10);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Pistol*0", "Pistol*0"}));
    EXPECT_EQ(stats->lastWave, 0);
    EXPECT_EQ(stats->lastPiece, 0);

    // The level must be in the profile before StartRun, because the starting weapon is chosen
    // there.
    player->playerData.dicLevelCharcter[EIdChar::Char_1] = 10;
    StartRun(EIdChar::Char_1);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Katana*0"}))
        << "a level-10 character starts stronger";
}

TEST_F(StatsControllerTest, OnlyDayStartsFromTheSecondDayOnSave) {
    StartRun();
    EXPECT_FALSE(prefs().HasKey(Constant::DATA_INGAME())) << "the first day is never saved";
    SetCoins(420);
    EndDay();
    // Read after EndDay, whose reward can change the 420, and before NextDay, which writes the
    // record.
    const int32_t coinsAtDayEnd = stats->CurrentCoin();
    NextDay();
    ASSERT_TRUE(prefs().HasKey(Constant::DATA_INGAME()));
    const auto stored = nlohmann::json::parse(prefs().GetString(Constant::DATA_INGAME(), ""));
    EXPECT_EQ(stored["currentWave"], 1) << "saved before the day number moves on";
    EXPECT_EQ(stored["currentCoin"], coinsAtDayEnd);
    EXPECT_EQ(stats->CurrentWave(), 2);
}

// Two Piggy_Banks together give 10 percent. The first NextDay leaves the 155 alone; the second
// pays 155 * 0.10 = 15.5, cut to 15, which makes 170.
TEST_F(StatsControllerTest, InterestIsPaidFromTheSecondDay) {
    stats->StartGame();
    Own("Piggy_Bank", 2);
    SetCoins(155);
    NextDay();
    EXPECT_FLOAT_EQ(stats->CoinBank.Value(), 10.0f);
    EXPECT_EQ(stats->CurrentCoin(), 155) << "no interest on day 1";
    NextDay();
    EXPECT_EQ(stats->CurrentCoin(), 170) << "10 percent of 155, truncated";
}

// The bonus is the rate times the number of full thousands: at a rate of 5, 2999 coins give 2 * 5
// = 10 and 12345 give 12 * 5 = 60.
TEST_F(StatsControllerTest, CoinDamageStepsAtEveryFullThousand) {
    struct Case {
        int32_t coins;
        float expected;
    };
    StartRun();
    for (const Case& c : {Case{999, 0.0f}, Case{2999, 10.0f}, Case{3000, 15.0f}, Case{12345, 60.0f}}) {
        // The rate goes in before AddCoin, which works out CoinDamageAdd anew. SetCoins(0) keeps
        // the coins of one case out of the next.
        stats->DamageByCoin.Setvalue(5.0f);
        SetCoins(0);
        stats->AddCoin(c.coins);
        EXPECT_FLOAT_EQ(stats->CoinDamageAdd.Value(), c.expected) << c.coins;
    }
}

// The starting 300 plus 900 makes 1200, the highest purse so far. Taking 1300 away leaves the
// purse at -100, while the profile keeps its maximum.
TEST_F(StatsControllerTest, AddCoinReportsToTheProfileAndAnnouncesTheChange) {
    StartRun();
    EXPECT_EQ(CountEvents(Constant::ON_COINS_CHANGE_IN_GAME, [&] { stats->AddCoin(900); }), 1);
    EXPECT_EQ(player->playerData.maxCoinInGame, 1200);
    EXPECT_TRUE(errors.empty());
    stats->AddCoin(-1300);
    EXPECT_EQ(stats->CurrentCoin(), -100) << "callers check prices; the purse itself does not refuse";
    if (DebugCustom::ACTIVE) {
        EXPECT_TRUE(LoggedError("Wrong Logic Coin"));
    }
    EXPECT_EQ(player->playerData.maxCoinInGame, 1200);
}

// The order shows in the total: 200 + 100 = 300, less 10 percent is 270. Decaying first would give
// 180 + 100 = 280.
TEST_F(StatsControllerTest, DayEndPaysTheRewardThenDecaysTheCoins) {
    StartRun(EIdChar::Char_20);
    EXPECT_FLOAT_EQ(stats->CoinCorupted.Value(), 10.0f);
    stats->configWave.coinWin = 100;
    stats->configWave.heroPieceDrop = 2;
    SetCoins(200);
    stats->EndWave();
    EXPECT_EQ(stats->CurrentCoin(), 270);
    EXPECT_EQ(stats->CurrentHeroPiece(), 2);
}

TEST_F(StatsControllerTest, FreeRerollsComeFromDiceAtEachDayEnd) {
    StartRun();
    Own("Dice");
    EXPECT_EQ(stats->currentFreeReroll, 1) << "a die grants one at once";
    // Cleared so that the 1 expected below has to come from EndDay.
    stats->currentFreeReroll = 0;
    NextDay();
    EndDay();
    EXPECT_EQ(stats->FreeReroll.Value(), 1);
    EXPECT_EQ(stats->currentFreeReroll, 1) << "set, not added, so unused ones are lost";
    EndDay();
    EXPECT_EQ(stats->currentFreeReroll, 1);
}

// The step per paid reroll depends on the day: 5 on days 1 and 5, 10 on days 6 and 7, 15 on day
// 11. From the starting price of 20, two rerolls on day 7 cost 20 + 30 = 50 and leave the price at
// 40.
TEST_F(StatsControllerTest, PaidRerollsRaiseThePriceByTheDaysBand) {
    struct Case {
        int32_t day;
        int paidRerolls;
        int32_t expectedCost;
    };
    for (const Case& c : {Case{1, 1, 25}, Case{5, 2, 30}, Case{6, 1, 30}, Case{7, 2, 40}, Case{11, 1, 35}}) {
        StartRun();
        // Writes the day straight into the record, so the days in between need not be played.
        Record().currentWave = c.day;
        SetCoins(1000);
        int32_t paid = 0;
        for (int i = 0; i < c.paidRerolls; ++i) {
            // Read before UseReroll, which raises the price for the next one.
            paid += items->GetRerollPrice();
            stats->UseReroll();
        }
        EXPECT_EQ(stats->CurrentRerollCost(), c.expectedCost) << "day " << c.day;
        EXPECT_EQ(stats->CurrentCoin(), 1000 - paid) << "day " << c.day;
    }
}

// Free rerolls are used up first. The third reroll is paid at 20 and then moves the price to 30,
// by the day 7 step of 10.
TEST_F(StatsControllerTest, FreeRerollsCostNothingAndKeepThePrice) {
    StartRun();
    Record().currentWave = 7;
    SetCoins(100);
    stats->currentFreeReroll = 2;
    EXPECT_EQ(items->GetRerollPrice(), 0);
    stats->UseReroll();
    stats->UseReroll();
    EXPECT_EQ(stats->CurrentRerollCost(), 20);
    EXPECT_EQ(stats->CurrentCoin(), 100);
    EXPECT_EQ(stats->currentFreeReroll, 0);
    EXPECT_EQ(items->GetRerollPrice(), 20);
    stats->UseReroll();
    EXPECT_EQ(stats->CurrentCoin(), 80);
    EXPECT_EQ(stats->CurrentRerollCost(), 30);
}

// The stat itself keeps the full 80 while EvasionValue answers 60, so a later loss of evasion
// comes off the 80 and not off the cap.
TEST_F(StatsControllerTest, EvasionIsCappedWhereItIsRead) {
    StartRun();
    stats->AddAttribute(EBaseAttribute::Evasion, 80.0f);
    EXPECT_FLOAT_EQ(stats->Evasion.Value(), 80.0f);
    EXPECT_FLOAT_EQ(stats->EvasionValue(), 60.0f);

    StartRun(EIdChar::Char_22);
    EXPECT_EQ(stats->MaxEvasion, 90);
    characters->SelectCharacter(EIdChar::Char_1);
    stats->CalculateAttribute();
    EXPECT_EQ(stats->MaxEvasion, 60) << "every recomputation starts from the normal cap";
}

TEST_F(StatsControllerTest, ClassBonusesCountOncePerOwnedWeaponAndClassSlot) {
    StartRun();
    // Taken before the items are owned, so the character's own bonus is part of the baseline.
    const float damage = stats->Damage.Value();
    const float armor = stats->Armor.Value();
    Own("Sword_Oil");
    // Reworked into an item that gives 2 armor per None slot; the fields are set before AddItem
    // takes it into the inventory.
    auto noneBonus = MakeItem("Sword_Oil");
    noneBonus->valueType = "None";
    noneBonus->valueString = "Armor";
    noneBonus->valueEffect = 2.0f;
    items->AddItem(noneBonus);

    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 5.0f) << "Wooden_Sword is Blade";
    EXPECT_FLOAT_EQ(stats->Armor.Value(), armor + 2.0f) << "and None, a class like any other";

    // Each sword fills one Blade and one None slot, the axe one Blade slot and no None slot: 3 * 5
    // = 15 damage and 2 * 2 = 4 armor.
    items->AddWeapon("Wooden_Sword");
    items->AddWeapon("Battle_Axe");
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Damage.Value(), damage + 15.0f) << "three Blade slots";
    EXPECT_FLOAT_EQ(stats->Armor.Value(), armor + 4.0f) << "two None slots";
}

// Gives the running bonuses values and the slot count a wrong one, then recomputes twice. The
// equal second result shows that the rebuild starts from base values instead of adding to the
// previous result.
TEST_F(StatsControllerTest, RecomputationRebuildsEverythingAndDropsTheRunningBonuses) {
    StartRun();
    Own("Bandage");
    stats->AddCoin(2000);
    stats->DamageByCoin.Setvalue(5.0f);
    // The rate was set after the coins came in, so this call is needed to turn it into a bonus; it
    // recalculates without changing the purse.
    stats->AddCoin(0);
    stats->OnHitDamageAdd.Setvalue(3.0f);
    stats->BerserkDamageAdd.Setvalue(4.0f);
    stats->WeaponSlot.SetValue(1);
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->MaxHP.Value(), BASE_MAX_HP + 12.0f);
    EXPECT_FLOAT_EQ(stats->Damage.Value(), 5.0f) << "Char_1's bonus, once";
    EXPECT_EQ(stats->CoinDamageAdd.Value(), 0.0f);
    EXPECT_EQ(stats->OnHitDamageAdd.Value(), 0.0f);
    EXPECT_EQ(stats->BerserkDamageAdd.Value(), 0.0f);
    EXPECT_EQ(stats->WeaponSlot.Value(), 6);
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->MaxHP.Value(), BASE_MAX_HP + 12.0f) << "nothing accumulates across recomputations";

    StartRun(EIdChar::Char_6);
    EXPECT_EQ(stats->WeaponSlot.Value(), 1);
}

// The weapons are added before NextDay because the bonus is set at the day's start. It counts
// distinct ids: 2 * 2.0 = 4.0, where counting all three weapons would give 6.0.
TEST_F(StatsControllerTest, DayStartSetsTheDistinctWeaponBonus) {
    characters->SelectCharacter(EIdChar::Char_4);
    stats->StartGame();
    items->AddWeapon("Throwing_Knife");
    items->AddWeapon("Pistol");
    NextDay();
    EXPECT_FLOAT_EQ(stats->ASWithDiffWeapon.Value(), 2.0f);
    EXPECT_FLOAT_EQ(stats->MultiWeaponAS.Value(), 4.0f) << "two distinct ids among three weapons";
}

TEST_F(StatsControllerTest, EnemyPackCountGrowsWithTheEnemyCountBonus) {
    StartRun(EIdChar::Char_20);
    EXPECT_EQ(stats->configWave.maxEnemyPack, 10);
    EXPECT_FLOAT_EQ(stats->WaveEnemyPack(), 13.0f);
}

// The base stats are numbered 0 to 9. Writes to stat 10 or class 12 are dropped and reading stat
// 10 gives 0, with health left as it was. A bonus given to Gun alone stays with Gun, so Bow reads
// 0.
TEST_F(StatsControllerTest, BaseStatAccessIgnoresValuesOutsideTheTen) {
    StartRun();
    const auto outside = static_cast<EBaseAttribute>(10);
    stats->AddAttribute(outside, 50.0f);
    stats->AddWClassAttribute(static_cast<EWeaponClass>(12), EBaseAttribute::Damage, 5.0f);
    EXPECT_EQ(stats->GetBaseAttribute(outside), 0.0f);
    EXPECT_FLOAT_EQ(stats->GetBaseAttribute(EBaseAttribute::Hp), BASE_MAX_HP);
    stats->AddOnlyClassAttribute(EWeaponClass::Gun, EBaseAttribute::AttackSpeed, 7.0f);
    EXPECT_FLOAT_EQ(stats->GetClassOnly(EWeaponClass::Gun, EBaseAttribute::AttackSpeed), 7.0f);
    EXPECT_EQ(stats->GetClassOnly(EWeaponClass::Bow, EBaseAttribute::AttackSpeed), 0.0f);
    EXPECT_EQ(stats->GetClassAttributeAdd(EBaseAttribute::Damage), 0.0f);
}

// StartGame is not called, so there is no run: the getters answer 0 and the actions leave the
// profile's kills alone.
TEST_F(StatsControllerTest, WithoutARunTheNumbersReadAsZero) {
    EXPECT_EQ(stats->CurrentWave(), 0);
    EXPECT_EQ(stats->CurrentCoin(), 0);
    stats->AddKill();
    stats->UseReroll();
    stats->EndWave();
    stats->EndGame();
    EXPECT_EQ(player->playerData.totalEnemyKill, 0);
}

// StartRun is on day 1 and two NextDay calls lead to day 3. The run ends during that day, so the
// profile's record gets 3 - 1 = 2, while lastWave keeps 3, the day reached.
TEST_F(StatsControllerTest, RunEndBanksKillsPiecesAndTheDaysSurvived) {
    StartRun(EIdChar::Char_3);
    for (int i = 0; i < 12; ++i) stats->AddKill();
    stats->AdsRevive();
    EndDay();
    NextDay();
    EndDay();
    NextDay();
    EXPECT_EQ(stats->CurrentWave(), 3);
    const int32_t pieces = stats->CurrentHeroPiece();
    EXPECT_GT(pieces, 0);
    // Unlike BankRun, this leaves the stored record in place, so the run could still be offered
    // until the caller deletes it.
    stats->EndGame();
    EXPECT_EQ(player->playerData.totalEnemyKill, 12);
    EXPECT_EQ(player->playerData.heroPieces, pieces);
    EXPECT_EQ(player->playerData.GetRecord(EIdChar::Char_3), 2) << "day 3 was not survived";
    EXPECT_EQ(stats->lastWave, 3);
    EXPECT_EQ(stats->lastPiece, pieces);
    EXPECT_EQ(stats->AdsRevieCount(), 1);
    EXPECT_TRUE(prefs().HasKey(Constant::DATA_INGAME())) << "deleting the record is the caller's step";
}

}  // namespace
