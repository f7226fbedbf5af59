/*
 * Exercises coroutine routines that a Behaviour starts and the engine's scheduler resumes frame by
 * frame. The fixture steps its engine by sixtieths of a second, while routines leave a record of
 * frame marks, step counters, letters or flags set by destructors. The tests start routines, step
 * some frames, in many cases stop them through the host or its object, and compare the record with
 * exact counts. On an active host, starting runs the body up to its first wait, so a record can
 * hold an entry before the first frame is stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Host : Behaviour {};

// Sets its flag when destroyed, standing in for the locals a routine holds.
struct Guard {
    explicit Guard(bool* destroyed) : destroyed_(destroyed) {}
    // Copying is ruled out because a copy's destructor would set the flag while the original is
    // still alive.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { *destroyed_ = true; }
    bool* destroyed_;
};

// A routine parameter that lives in the coroutine frame and reports when the frame is destroyed.
struct FrameProbe {
    explicit FrameProbe(bool* destroyed) : destroyed_(destroyed) {}
    // Passing the probe into the coroutine frame moves it. The source gives up its pointer, so
    // destroying the emptied argument reports nothing and the flag stands for the frame's own
    // copy.
    FrameProbe(FrameProbe&& other) noexcept : destroyed_(std::exchange(other.destroyed_, nullptr)) {}
    FrameProbe& operator=(FrameProbe&&) = delete;
    ~FrameProbe() {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }
    bool* destroyed_;
};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(DT);
    }
    // Stores the current frame number; a mark of 0 means the point was reached before any frame
    // was stepped.
    void Mark() { marks.push_back(Time::frameCount()); }

    // Expected marks with a start in frame 0: 0 at once, 1 after NextFrame, 31 after 0.5 s (30
    // frames) and 46 after another 0.25 s of real time (15 frames).
    Routine Timeline() {
        Mark();
        co_await NextFrame();
        Mark();
        co_await Wait(0.5f);
        Mark();
        co_await WaitReal(0.25f);
        Mark();
    }

    // Counts before it waits, so the start itself gives one step and n frames later the count is n
    // + 1. The loop has no exit, so the guard's flag can be set only by destroying the frame.
    Routine Forever(bool* guardDestroyed, int* steps) {
        Guard guard(guardDestroyed);
        for (;;) {
            ++*steps;
            co_await NextFrame();
        }
    }

    // Has to stay the first member: scene, object and host are initialised from it in declaration
    // order.
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* object = scene.CreateGameObject("host");
    Host* host = object->AddComponent<Host>();
    std::vector<int64_t> marks;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesOnTime) {
    RoutineHandle handle = host->StartRoutine(Timeline());
    EXPECT_EQ(marks, (std::vector<int64_t>{0}));
    Frames(60);
    EXPECT_EQ(marks, (std::vector<int64_t>{0, 1, 31, 46}));
    EXPECT_FALSE(engine.scheduler().IsRunning(handle));
    EXPECT_EQ(host->routineCount(), 0);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
    bool scaledDone = false;
    bool realDone = false;
    // The flag pointer and the mode are parameters, which are copied into the coroutine frame, so
    // the routine needs nothing from the lambda object when it resumes.
    auto waiter = [](bool* done, bool real) -> Routine {
        if (real) {
            co_await WaitReal(0.5f);
        } else {
            co_await Wait(0.5f);
        }
        *done = true;
    };
    host->StartRoutine(waiter(&scaledDone, false));
    host->StartRoutine(waiter(&realDone, true));
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1.0f);
    // The 60 stopped frames counted for nothing, so the scaled wait still needs its full 0.5 s,
    // which is 30 frames.
    Frames(30);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, SubRoutineRunsInsideItsCallerAndHandsBackInTheSameFrame) {
    auto instant = [this]() -> Routine {
        Mark();
        co_return;
    };
    auto child = [this]() -> Routine {
        Mark();
        co_await NextFrame();
        co_await NextFrame();
        Mark();
    };
    // A coroutine lambda reaches its captures through the closure object, not through its frame.
    // The closure is therefore a named local that outlives the routine, and it holds copies of the
    // two inner lambdas.
    auto parent = [this, instant, child]() -> Routine {
        co_await instant();
        co_await NextFrame();
        co_await child();
        Mark();
        co_await NextFrame();
        Mark();
    };
    host->StartRoutine(parent());
    Frames(10);
    // instant() marks 0 and returns without costing a frame. child() marks 1, waits two frames and
    // marks 3; the parent goes on in that same frame with the second 3, then marks 4 one frame
    // later.
    EXPECT_EQ(marks, (std::vector<int64_t>{0, 1, 3, 3, 4}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndEndsResumption) {
    struct Case {
        const char* name;
        std::function<void(RoutineHandle)> stop;
    };
    // The lambdas capture this and read host and object when called, so they act on the pair made
    // for the current case, not on the fixture's first one.
    const std::vector<Case> cases = {
        {"StopRoutine", [this](RoutineHandle h) { host->StopRoutine(h); }},
        {"StopAllRoutines", [this](RoutineHandle) { host->StopAllRoutines(); }},
        {"component disabled", [this](RoutineHandle) { host->SetEnabled(false); }},
        {"object deactivated", [this](RoutineHandle) { object->SetActive(false); }},
        {"parent deactivated",
         [this](RoutineHandle) {
             GameObject* parent = scene.CreateGameObject("parent");
             object->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }},
        {"object destroyed", [this](RoutineHandle) { scene.DestroyImmediate(object); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, because the previous one was left disabled, deactivated or
        // destroyed.
        object = scene.CreateGameObject("host");
        host = object->AddComponent<Host>();
        bool destroyed = false;
        int steps = 0;
        RoutineHandle handle = host->StartRoutine(Forever(&destroyed, &steps));
        Frames(3);
        EXPECT_EQ(steps, 4);
        c.stop(handle);
        // Checked before another frame is stepped: the coroutine frame must be gone by the time
        // the stopping call returns, not at the next resumption.
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(engine.scheduler().IsRunning(handle));
        Frames(3);
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    }
}

TEST_F(RoutineTest, DeferredDestroyStopsAtTheEndOfTheFrame) {
    bool destroyed = false;
    int steps = 0;
    host->StartRoutine(Forever(&destroyed, &steps));
    scene.Destroy(object);
    EXPECT_FALSE(destroyed) << "a destroyed object lives until the end of the frame";
    Frames(1);
    EXPECT_TRUE(destroyed);
    Frames(2);
    // One step at the start and one in the frame at whose end the object is destroyed; the two
    // later frames add none.
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, StoppingTheCallerDestroysTheSubRoutineToo) {
    bool childGuard = false;
    bool parentGuard = false;
    int steps = 0;
    auto parent = [this, &parentGuard, &childGuard, &steps]() -> Routine {
        Guard guard(&parentGuard);
        // The child's frame is held while the parent waits here, so ending the parent has to
        // unwind both guards.
        co_await Forever(&childGuard, &steps);
    };
    host->StartRoutine(parent());
    Frames(2);
    host->SetEnabled(false);
    EXPECT_TRUE(childGuard);
    EXPECT_TRUE(parentGuard);
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnerRunsToItsNextWaitAndNoFurther) {
    bool destroyed = false;
    int after = 0;
    auto selfStopping = [this, &destroyed, &after]() -> Routine {
        Guard guard(&destroyed);
        co_await NextFrame();
        // The routine is executing at this point, so its frame cannot be destroyed yet. The code
        // up to the next co_await still runs, which makes after 1, and the second increment is not
        // reached.
        host->SetEnabled(false);
        ++after;
        co_await NextFrame();
        ++after;
    };
    host->StartRoutine(selfStopping());
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveBehaviourStartsNothingAndDropsTheFrame) {
    bool ran = false;
    bool frameDestroyed = false;
    // The unnamed probe is still moved into the coroutine frame, so it shows when a frame that was
    // created but not run is dropped.
    auto routine = [](bool* ranFlag, FrameProbe) -> Routine {
        *ranFlag = true;
        co_await NextFrame();
    };
    host->SetEnabled(false);
    RoutineHandle handle = host->StartRoutine(routine(&ran, FrameProbe(&frameDestroyed)));
    EXPECT_FALSE(handle.valid());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndNewcomersWaitForTheNextFrame) {
    std::string order;
    // The tag is a parameter and lives in each routine's own frame, which lets one lambda serve a,
    // b and c; order is shared through the closure.
    auto tagged = [&order](char tag) -> Routine {
        for (;;) {
            co_await NextFrame();
            order += tag;
        }
    };
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        order += 's';
        host->StartRoutine(tagged('c'));
    };
    host->StartRoutine(tagged('a'));
    host->StartRoutine(starter());
    host->StartRoutine(tagged('b'));
    Frames(3);
    // Frame 1 gives "asb": c is started during it and runs at once to its own wait, so it adds no
    // letter yet. Frames 2 and 3 give "abc" each, with c last because it was started last.
    EXPECT_EQ(order, "asbabcabc");
    // These loops do not end by themselves and append to a local string, so they are stopped while
    // it still exists.
    host->StopAllRoutines();
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
