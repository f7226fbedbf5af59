/*
 * Drives a TestWorld frame by frame and counts the tick events on its bus, to pin down how the
 * clock turns frame time into ticks, freezes and restores the time scale, and spreads start-up
 * over frames. The fixture subscribes a counter before the test body and removes it afterwards.
 * The clock, the run manager and the bus are the world's own, so a test sees them act on each
 * other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Constant.h"
#include "support/TestWorld.h"

namespace {

class TimerSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        subscription = world.engine().events().Subscribe(Constant::TIMER_TICK_EVENT,
                                                         [this](const EventPayload&) { ++ticks; });
    }
    void TearDown() override {
        world.engine().events().Unsubscribe(subscription);
        // The time scale is static state that outlives the world, so a test that ends frozen at 0
        // would hand its freeze to the next one.
        Time::SetTimeScale(1.0f);
    }

    TimerSystem& clock() { return *world.parts.timerSystem; }

    TestWorld world;
    EventBus::Subscription subscription;
    int ticks = 0;
};

TEST_F(TimerSystemTest, OneTickPerSecondOfScaledTime) {
    world.Step(60);
    EXPECT_EQ(ticks, 1);
    world.Step(120);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerSystemTest, HalfSecondFramesTickOnEverySecondFrame) {
    std::vector<int> perFrame;
    for (int i = 0; i < 6; ++i) {
        const int before = ticks;
        world.Step(1, 0.5f);
        perFrame.push_back(ticks - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(TimerSystemTest, ALongFrameTicksOncePerFrameAndCarriesTheRest) {
    // 2.5 s gives one tick and leaves 1.5; the next 0.01 makes 1.51, ticks and leaves 0.51; the
    // last 0.01 makes 0.52, too little for a tick.
    world.Step(1, 2.5f);
    EXPECT_EQ(ticks, 1);
    world.Step(1, 0.01f);
    EXPECT_EQ(ticks, 2);
    world.Step(1, 0.01f);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(clock().tcount, 0.52f, 1e-4f);
}

TEST_F(TimerSystemTest, FrozenTimeNeitherTicksNorAccumulates) {
    // Half a second is banked first, so the check shows that a freeze keeps the remainder instead
    // of clearing it.
    world.Step(30);
    const float before = clock().tcount;
    Time::SetTimeScale(0.0f);
    world.Step(300);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(clock().tcount, before);
}

TEST_F(TimerSystemTest, StopAndReturnTimeScaleRestoreTheCachedState) {
    world.StartRun();
    clock().StopTimeScale();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world.run().State, GameState::Pause);
    EXPECT_FALSE(clock().IsNormalGame());
    clock().ReturnTimeScale();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_TRUE(clock().IsNormalGame());

    world.run().SetState(GameState::MainUi);
    clock().StopTimeScale();
    // The state cached this time is MainUi, which is not put back, so the run stays in Pause.
    clock().ReturnTimeScale();
    EXPECT_EQ(world.run().State, GameState::Pause) << "only a cached Gameplay is given back";
}

TEST_F(TimerSystemTest, DelayedFreezeRunsTheCallbackFirstAfterOneRealSecond) {
    world.StartRun();
    bool calledWhileRunning = false;
    bool called = false;
    clock().StopTimeScale(1.0f, [&] {
        called = true;
        // The scale has to be sampled inside the callback, because by the time Step returns it is
        // already 0.
        calledWhileRunning = Time::timeScale() == 1.0f;
    });
    world.Step(59);
    EXPECT_FALSE(called);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.Step(2);
    EXPECT_TRUE(called);
    EXPECT_TRUE(calledWhileRunning);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world.run().State, GameState::Pause);
}

TEST_F(TimerSystemTest, StartUpRunsItsStepsOnConsecutiveFrames) {
    world.run().PlayFirstLogin = false;
    EXPECT_TRUE(Constant::IS_NEW_PLAYER());
    world.Step(1);
    EXPECT_TRUE(world.pooler().lstCoin.empty());
    EXPECT_TRUE(Constant::IS_NEW_PLAYER()) << "the run manager's step comes on the second frame";
    world.Step(1);
    EXPECT_FALSE(Constant::IS_NEW_PLAYER());
    EXPECT_FALSE(clock().StartupDone());
    world.Step(2);
    EXPECT_TRUE(clock().StartupDone());
}

TEST_F(TimerSystemTest, TheRunManagerHearsTheTickOnlyAfterItsStartUpStep) {
    // One frame stops short of the run manager's step, so the tick emitted by hand finds no
    // listener there.
    world.Step(1);
    world.run().StartWave();
    world.engine().events().Emit(Constant::TIMER_TICK_EVENT);
    EXPECT_EQ(world.run().timeLeft, 0) << "no run record yet: the day did not start";
    world.Step(1);
    world.run().StartGame(false);
    const int32_t left = world.run().timeLeft;
    world.engine().events().Emit(Constant::TIMER_TICK_EVENT);
    EXPECT_EQ(world.run().timeLeft, left - 1);
}

TEST_F(TimerSystemTest, WaitOneFrameCallsBackAtTheEndOfTheFrame) {
    int calls = 0;
    clock().WaitOneFrame([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    world.Step(1);
    EXPECT_EQ(calls, 1);
    world.Step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerSystemTest, TheClockSetsTheFrameRate) {
    EXPECT_EQ(world.engine().targetFrameRate(), 60);
}

}  // namespace
