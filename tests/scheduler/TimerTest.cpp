/*
 * Exercises the scheduler's one-shot, repeating and frame-counted timers, along with the
 * disposables that cancel them. Callbacks record frame numbers, counts or letters while the
 * fixture steps its engine by sixtieths of a second, so a delay of 0.5 s should end on frame 30.
 * Several tests create or dispose timers from inside a callback, where the scheduler is in the
 * middle of its pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Behaviour.h"
#include "platform/DisposableGroup.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class TimerTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(DT);
    }
    int64_t Now() const { return Time::frameCount(); }

    // Declared before scheduler, which is a reference taken from it.
    Engine engine;
    Scheduler& scheduler = engine.scheduler();
    std::vector<int64_t> firedAt;
};

TEST_F(TimerTest, AfterFiresOnceOnTheFrameItsDelayEnds) {
    scheduler.After(0.5f, [this] { firedAt.push_back(Now()); });
    // Three times the delay, so a timer that repeated would leave more than one entry.
    Frames(90);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{30}));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(TimerTest, ScaledTimersStopAtTimeScaleZeroRealTimersDoNot) {
    int scaled = 0;
    int real = 0;
    scheduler.After(0.5f, [&] { ++scaled; });
    scheduler.After(
        0.5f, [&] { ++real; }, TimeMode::Real);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, EveryRepeatsAtItsIntervalUntilDisposed) {
    Disposable timer = scheduler.Every(0.25f, [this] { firedAt.push_back(Now()); });
    Frames(60);
    // 0.25 s is 15 frames, and the call on frame 60 is still made because disposal comes after it.
    EXPECT_EQ(firedAt, (std::vector<int64_t>{15, 30, 45, 60}));
    timer.Dispose();
    // Disposing again is allowed and changes nothing.
    timer.Dispose();
    Frames(60);
    EXPECT_EQ(firedAt.size(), 4u);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(TimerTest, EveryFramesCountsFramesEvenWhenTimeStands) {
    Time::SetTimeScale(0.0f);
    scheduler.EveryFrames(3, [this] { firedAt.push_back(Now()); });
    Frames(10);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{3, 6, 9}));
}

TEST_F(TimerTest, LongFrameFiresRepeatingTimerOnceAndRestartsItsPeriod) {
    scheduler.Every(0.1f, [this] { firedAt.push_back(Now()); });
    // One frame of 1 s spans ten periods of 0.1 s but gives a single call. The next period is
    // counted from that frame, so six normal frames later the timer fires on frame 7.
    engine.Frame(1.0f);
    Frames(6);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{1, 7}));
}

// Creates its timer during frame 1 from Update. The rest of that frame does not count towards the
// delay, so 30 further frames put the call on frame 31.
struct TimerStarter : Behaviour {
    void Update() override {
        if (Time::frameCount() == 1)
            engine().scheduler().After(0.5f, [this] { firedAt = Time::frameCount(); });
    }
    int64_t firedAt = 0;
};

TEST_F(TimerTest, WorkCreatedDuringAFrameCountsFromTheNextOne) {
    auto* starter = engine.scene().CreateGameObject("starter")->AddComponent<TimerStarter>();
    int64_t nested = 0;
    scheduler.After(0.0f, [&] { scheduler.After(0.0f, [&] { nested = Now(); }); });
    Frames(40);
    EXPECT_EQ(starter->firedAt, 31);
    EXPECT_EQ(nested, 2) << "a timer made inside a callback starts with the next Advance";
}

TEST_F(TimerTest, TimersDueTogetherFireInCreationOrderDespiteSlotReuse) {
    std::vector<char> order;
    Disposable a = scheduler.After(0.1f, [&] { order.push_back('a'); });
    scheduler.After(0.5f, [&] { order.push_back('b'); });
    a.Dispose();
    Frames(1);
    // One frame has passed, so a delay shorter by DT falls due together with b on frame 30. If
    // this timer takes the slot a gave up, firing by slot would put c before b.
    scheduler.After(0.5f - DT, [&] { order.push_back('c'); });
    Frames(40);
    EXPECT_EQ(order, (std::vector<char>{'b', 'c'}));
}

TEST_F(TimerTest, CallbackMayDisposeItselfAndTimersDueLaterInTheSameFrame) {
    // Both are declared ahead of the timers because the callback captures them by reference before
    // they are assigned.
    Disposable self;
    Disposable sibling;
    int selfCount = 0;
    bool siblingFired = false;
    self = scheduler.Every(0.1f, [&] {
        if (++selfCount == 2) {
            // The second call comes on frame 12, when the sibling is also due but has its turn
            // later. The callback still uses its captures after disposing its own timer, so they
            // must last until it returns.
            self.Dispose();
            sibling.Dispose();
        }
    });
    sibling = scheduler.After(0.2f, [&] { siblingFired = true; });
    Frames(60);
    EXPECT_EQ(selfCount, 2);
    EXPECT_FALSE(siblingFired);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(TimerTest, CallbackMayCreateManyTimersWhileItRuns) {
    std::vector<int> fired;
    int created = 0;
    // Enough newcomers to grow the pool by several chunks while this callback's captures are in use.
    scheduler.After(0.1f, [&] {
        for (int i = 0; i < 1000; ++i) scheduler.After(0.1f, [&created] { ++created; });
        fired.push_back(created);
    });
    Frames(20);
    // The single 0 shows that no newcomer ran inside the creating callback; their own 0.1 s ends
    // six frames later.
    EXPECT_EQ(fired, (std::vector<int>{0}));
    EXPECT_EQ(created, 1000);
}

TEST_F(TimerTest, StaleDisposableDoesNotCancelTheSlotsNextTimer) {
    Disposable old = scheduler.After(0.0f, [] {});
    // Lets the zero-delay timer fire and free its slot, so the next timer can take it while old
    // still refers to the finished one.
    Frames(2);
    bool fired = false;
    scheduler.After(0.1f, [&] { fired = true; });
    old.Dispose();
    Frames(10);
    EXPECT_TRUE(fired);
}

TEST_F(TimerTest, DisposableGroupCancelsEverythingItHolds) {
    int fired = 0;
    {
        // Leaving the scope disposes the group, and with it a scaled, a real-time and a
        // frame-counted timer.
        DisposableGroup group;
        group.Add(scheduler.After(0.1f, [&] { ++fired; }));
        group.Add(scheduler.Every(
            0.1f, [&] { ++fired; }, TimeMode::Real));
        group.Add(scheduler.EveryFrames(1, [&] { ++fired; }));
    }
    Frames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, DisposableGroupHoldsMoreThanItsInlineRoomAndRevivesAfterReset) {
    int fired = 0;
    DisposableGroup group;
    // Two more than fit inline, so the group has to find other room for the rest.
    const size_t held = DisposableGroup::INLINE_CAPACITY + 2;
    for (size_t i = 0; i < held; ++i) group.Add(scheduler.After(0.1f, [&] { ++fired; }));
    EXPECT_EQ(group.size(), held);
    group.Dispose();
    group.Add(scheduler.After(0.1f, [&] { fired += 100; }));
    EXPECT_EQ(group.size(), 0u) << "a late addition is disposed at once";
    group.Reset();
    group.Add(scheduler.After(0.1f, [&] { fired += 10; }));
    Frames(30);
    // The amounts 1, 100 and 10 tell the sources apart: exactly 10 means that neither the first
    // batch nor the late addition fired.
    EXPECT_EQ(fired, 10);
}

}  // namespace
