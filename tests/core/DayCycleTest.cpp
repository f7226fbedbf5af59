/*
 * Drives one run of the game through its days and checks state, countdown and coins after each
 * step. The fixture tests bring a fresh world to a known point with Launch or StartRun, then
 * either emit timer ticks by hand or step frames. A tick reaches the run through the event bus, so
 * the countdown can be tested without waiting for real seconds, while delayed work, such as the
 * booking of a finished day, needs Step. The tester flag test does without the fixture because it
 * has to decide itself when an engine is created and destroyed.
 */
#include <gtest/gtest.h>

#include "core/Constant.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace {

class DayCycleTest : public ::testing::Test {
protected:
    // Emits the tick without advancing a frame, so a test sees just what the handlers do during
    // the emit.
    void Tick() { world.engine().events().Emit(Constant::TIMER_TICK_EVENT); }

    TestWorld world;
};

TEST_F(DayCycleTest, NoRunRecordMeansDayZeroAndTheMainUiState) {
    world.Launch();
    EXPECT_EQ(world.run().CurrentWave(), 0);
    EXPECT_EQ(world.run().State, GameState::MainUi);
}

TEST_F(DayCycleTest, StartGameBeginsDayOneWithTheDaysLength) {
    world.StartRun();
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.run().CurrentWave(), 1);
    EXPECT_EQ(world.run().timeLeft, world.stats().WaveTime());
    EXPECT_EQ(world.run().timeLeft, 45);
    EXPECT_EQ(world.run().CurrentCoinCount(), StatsController::START_COIN);
}

TEST_F(DayCycleTest, EachTickLowersTheCountdownAndAnnouncesIt) {
    world.StartRun();
    EXPECT_EQ(world.Count(Constant::GAME_TICK_EVENT, [&] { Tick(); }), 1);
    EXPECT_EQ(world.run().timeLeft, 44);
}

TEST_F(DayCycleTest, TicksOutsideGameplayChangeNothing) {
    world.StartRun();
    for (GameState state : {GameState::Pause, GameState::MainUi}) {
        // Neither state lets the countdown move, so it is still at 45 when the second state is
        // tried.
        world.run().SetState(state);
        EXPECT_EQ(world.Count(Constant::GAME_TICK_EVENT, [&] { Tick(); }), 0);
        EXPECT_EQ(world.run().timeLeft, 45);
    }
}

TEST_F(DayCycleTest, LastTickPausesAtOnceThenBooksTheDayTwoSecondsLater) {
    world.StartRun();
    // Puts the run one tick before the end of the day instead of emitting all 45.
    world.run().timeLeft = 1;
    const int coinsBefore = world.run().CurrentCoinCount();
    int endDays = 0;
    auto subscription = world.engine().events().Subscribe(Constant::ON_END_DAY,
                                                          [&endDays](const EventPayload&) { ++endDays; });

    EXPECT_EQ(world.Count(Constant::GAME_TICK_EVENT, [&] { Tick(); }), 1)
        << "the closing tick is still announced";
    EXPECT_EQ(world.run().timeLeft, 0);
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_EQ(world.spawner().CurrentEnemy(), 0);

    // Two seconds are 120 frames at 60 a second: 119 stop just short of the booking, and the two
    // that follow, 121 in all, pass it with a frame to spare.
    world.Step(119);
    EXPECT_EQ(endDays, 0);
    EXPECT_EQ(world.run().CurrentCoinCount(), coinsBefore);
    world.Step(2);
    EXPECT_EQ(endDays, 1);
    EXPECT_EQ(world.run().CurrentCoinCount(), coinsBefore + world.stats().WaveCoin());
    EXPECT_EQ(world.run().State, GameState::Pause) << "the run waits for the end-of-day screen's Continue";
    // The handler refers to the local endDays while the world outlives the test body, so it has to
    // be removed before the body returns.
    world.engine().events().Unsubscribe(subscription);
}

TEST_F(DayCycleTest, ContinueStartsTheNextDay) {
    world.StartRun();
    world.run().timeLeft = 1;
    Tick();
    // 150 frames are 2.5 seconds, enough for the two-second delay to pass and the first day to be
    // booked before the next one starts.
    world.Step(150);
    world.run().StartWave();
    EXPECT_EQ(world.run().CurrentWave(), 2);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.run().timeLeft, world.stats().WaveTime());
}

TEST_F(DayCycleTest, DayLengthFollowsTheConfigurationOfEachDay) {
    world.StartRun();
    for (int day = 1; day <= 12; ++day) {
        ASSERT_EQ(world.run().CurrentWave(), day);
        // Days count from 1 but configurations from 0: day 5 reads entry 4 and lasts 60 seconds,
        // day 6 reads entry 5 and lasts 45.
        EXPECT_EQ(world.run().timeLeft, Shipped().data.dataWave.GetWaveConfig(day - 1).waveTime)
            << "day " << day;
        EXPECT_EQ(world.run().timeLeft, day % 5 == 0 ? 60 : 45) << "day " << day;
        world.run().StartWave();
    }
}

TEST_F(DayCycleTest, ADayOfOneSecondEndsOnItsFirstTick) {
    world.StartRun();
    world.stats().configWave.waveTime = 1;
    // The countdown was already filled when the run started, so the shorter configuration takes
    // effect on it only through this assignment.
    world.run().timeLeft = static_cast<int32_t>(world.run().MaxMapTime());
    Tick();
    EXPECT_EQ(world.run().State, GameState::Pause);
}

TEST_F(DayCycleTest, TheTutorialRunWaitsForTheFirstTap) {
    world.Launch();
    // Started with true, the run stays in MainUi with no time on the clock, and the tick below
    // must not take the countdown under zero.
    world.run().StartGame(true);
    EXPECT_EQ(world.run().State, GameState::MainUi);
    EXPECT_EQ(world.run().timeLeft, 0);
    Tick();
    EXPECT_EQ(world.run().timeLeft, 0);
    world.run().StartWave();
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.run().CurrentWave(), 1);
}

TEST_F(DayCycleTest, EndGamePausesAndBanksTheRunIntoTheProfile) {
    world.StartRun();
    // Written straight into the run's data, so the profile total has to grow by exactly 12 without
    // a fight.
    world.stats().ingameData->currentKill = 12;
    const int killsBefore = world.player().playerData.totalEnemyKill;
    world.run().EndGame();
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_EQ(world.player().playerData.totalEnemyKill, killsBefore + 12);
    // Death and the die popup may both end the run: the second call banks nothing more.
    world.run().EndGame();
    EXPECT_EQ(world.player().playerData.totalEnemyKill, killsBefore + 12);
}

// Only a run's end removes its record, in the commit that banks it: going home from a run that was
// never banked leaves it to be continued.
TEST_F(DayCycleTest, ReturnHomeRunsOnceInRealTimeAndLeavesAnUnbankedRunOffered) {
    world.StartRun();
    world.run().timeLeft = 1;
    Tick();
    world.Step(150);
    world.run().StartWave();
    // The record must exist before going home, or finding it afterwards would prove nothing.
    ASSERT_TRUE(world.engine().prefs().HasKey(Constant::DATA_INGAME()));
    // With game time stopped, the pools can only empty during the 20 frames below if the return
    // home runs on real time.
    Time::SetTimeScale(0.0f);
    world.run().ReturnHome();
    world.run().ReturnHome();
    EXPECT_EQ(world.run().State, GameState::MainUi);
    EXPECT_TRUE(world.engine().prefs().HasKey(Constant::DATA_INGAME()));
    world.Step(20);
    EXPECT_TRUE(world.pooler().poolingDict().empty()) << "the pools are cleared while time stands still";
    EXPECT_TRUE(world.run().ending);
    Time::SetTimeScale(1.0f);
}

TEST_F(DayCycleTest, AdvertsGrantAtOnceOnlyForTesters) {
    world.Launch();
    int granted = 0;
    Constant::SetTesterTovik(false);
    world.run().ShowAdsReward([&granted] { ++granted; }, Constant::rewarded_video_Revive);
    world.run().ShowInterAds([&granted] { ++granted; });
    EXPECT_EQ(granted, 0);
    Constant::SetTesterTovik(true);
    world.run().ShowAdsReward([&granted] { ++granted; }, Constant::rewarded_video_Revive);
    world.run().ShowInterAds([&granted] { ++granted; });
    // An empty callback has to be accepted on the granting path too. It adds nothing, so the count
    // stays at 2, one for each kind of advert.
    world.run().ShowAdsReward(nullptr, Constant::rewarded_video_Revive);
    EXPECT_EQ(granted, 2);
}

TEST(TesterFlagTest, EndsWithTheWorldThatSwitchedItOn) {
    {
        // The flag is read through a static call and could outlast an engine. The braces destroy
        // this one before the next is built, and by then the flag has to be off.
        Engine session;
        Constant::SetTesterTovik(true);
        EXPECT_TRUE(Constant::IS_TESTER_TOVIK());
    }
    Engine next;
    EXPECT_FALSE(Constant::IS_TESTER_TOVIK());
}

}  // namespace
