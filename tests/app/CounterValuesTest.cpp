/*
 * Sends console commands to the game's own registered values and checks how they behave at the
 * edges of their integer ranges. The fixture registers GameValues and starts a run in a TestWorld,
 * and the tests read results back through the console or from the player's data. Two rules are
 * kept apart: an amount that fits its argument is accepted and the sum stops at the limit, while
 * an amount outside the argument's range is answered with an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/Console.h"
#include "app/GameValues.h"
#include "app/NamedValues.h"
#include "player/Player.h"
#include "stats/StatsController.h"
#include "support/TestWorld.h"

namespace {

// Coins and counters reached through the console stop at the edge of their range instead of wrapping to
// the other sign.
class CounterValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::Register(values);
        world.StartRun();
    }

    // Comes before the console, which is built on this world's engine.
    TestWorld world;
    NamedValues values;
    Console console{world.engine(), values};
};

TEST_F(CounterValuesTest, CoinsSaturateAtTheLimit) {
    // Brings the balance to INT32_MAX. The second call adds 1 to a full counter, which would wrap
    // to -2147483648 without the limit.
    EXPECT_EQ(console.Execute("call StatsController.AddCoin 2147483647"), "ok");
    EXPECT_EQ(console.Execute("get StatsController.CurrentCoin"), "StatsController.CurrentCoin=2147483647");
    EXPECT_EQ(console.Execute("call StatsController.AddCoin 1"), "ok");
    EXPECT_EQ(console.Execute("get StatsController.CurrentCoin"), "StatsController.CurrentCoin=2147483647");
    EXPECT_EQ(world.player().PLayerData().maxCoinInGame, INT32_MAX);
}

TEST_F(CounterValuesTest, HeroPiecesAndKillTotalsSaturateAtTheLimit) {
    EXPECT_EQ(console.Execute("call Player.AddHeroPiece 2147483647"), "ok");
    EXPECT_EQ(console.Execute("call Player.AddHeroPiece 2147483647"), "ok");
    EXPECT_EQ(console.Execute("get DataPlayer.heroPieces"), "DataPlayer.heroPieces=2147483647");

    // Starts one below the limit, so two kills would carry the total one past it. EndGame is
    // called before the total is read, so that the run's kills have been added to the profile.
    world.player().PLayerData().totalEnemyKill = INT32_MAX - 1;
    StatsController::Instance()->AddKill();
    StatsController::Instance()->AddKill();
    StatsController::Instance()->EndGame();
    EXPECT_EQ(console.Execute("get DataPlayer.totalEnemyKill"), "DataPlayer.totalEnemyKill=2147483647");
}

TEST_F(CounterValuesTest, NumbersBeyondTheRangeAreRefusedNamingTheCall) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // 2147483648 is one above what AddCoin takes, though negative amounts are within its range;
    // AddExp starts at 0, SetImortal and TakeDamage at 1. The refusal of a call names the argument
    // too, as in "AddCoin N", while that of a set names just the value.
    const Case cases[] = {
        {"call StatsController.AddCoin 2147483648",
         "error: StatsController.AddCoin N: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {"call StatsController.AddCoin 0x10",
         "error: StatsController.AddCoin N: \"0x10\" is not a decimal whole number"},
        {"call Player.AddHeroPiece +5", "error: Player.AddHeroPiece N: \"+5\" is not a decimal whole number"},
        {"call SkillController.AddExp -1",
         "error: SkillController.AddExp N: -1 is out of range (0 to 2147483647)"},
        {"call Player.SetImortal 0", "error: Player.SetImortal SECONDS: 0 is out of range (1 to 2147483647)"},
        {"call Player.TakeDamage 0", "error: Player.TakeDamage POINTS: 0 is out of range (1 to 2147483647)"},
        {"call Player.TakeDamage", "error: usage: Player.TakeDamage POINTS"},
        {"set GameManager.timeLeft 1e3",
         "error: GameManager.timeLeft: \"1e3\" is not a decimal whole number"},
        {"set StatsController.currentFreeReroll -1",
         "error: StatsController.currentFreeReroll: -1 is out of range (0 to 2147483647)"},
    };
    // The balance is read before and after the refused lines, so the test need not know how many
    // coins a run starts with.
    const std::string coins = console.Execute("get StatsController.CurrentCoin");
    for (const Case& c : cases) EXPECT_EQ(console.Execute(c.line), c.answer);
    EXPECT_EQ(console.Execute("get StatsController.CurrentCoin"), coins);
}

}  // namespace
