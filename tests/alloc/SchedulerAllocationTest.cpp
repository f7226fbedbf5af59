#include <gtest/gtest.h>

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/OwnedTween.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "render/AllocationCounter.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int LIVE_TIMERS = 10000;
constexpr int LIVE_TWEENS = 10000;

// Starts a short routine every few frames and keeps one endless routine, so frames are both reused
// from the pool and held for long.
struct Pulser : Behaviour {
    void Awake() override { StartRoutine(Forever()); }
    void Update() override {
        if (Time::frameCount() % 3 == 0) StartRoutine(Blink());
    }
    Routine Blink() {
        ++blinks;
        co_await Wait(0.05f);
        co_await NextFrame();
        ++blinks;
    }
    Routine Forever() {
        for (;;) {
            co_await WaitReal(0.1f);
            ++ticks;
        }
    }
    int blinks = 0;
    int ticks = 0;
};

// A one-shot timer that books itself again when it fires: two pointers, so it fits std::function inline.
struct Rebooking {
    Scheduler* scheduler;
    int* fired;
    void operator()() const {
        ++*fired;
        scheduler->After(0.2f, *this);
    }
};

// A finite tween whose completion starts the next leg, churning the tween pool every few frames.
struct Shuttle {
    Scheduler* scheduler;
    Transform* transform;
    void operator()() const {
        Vector3 to = transform->position().x > 0.5f ? Vector3{0, 0, 0} : Vector3{1, 0, 0};
        scheduler->TweenMove(*transform, to, 0.1f).SetEase(Ease::InOutSine).OnComplete(*this);
    }
};

TEST(SchedulerAllocationTest, SteadyStateFramesAllocateNothing) {
    Engine engine;
    Scene& scene = engine.scene();
    Scheduler& scheduler = engine.scheduler();
    std::vector<Transform*> transforms;
    for (int i = 0; i < LIVE_TWEENS; ++i) transforms.push_back(&scene.CreateGameObject("t")->transform());
    Pulser* pulser = scene.CreateGameObject("pulser")->AddComponent<Pulser>();

    int timerFires = 0;
    float sink = 0.0f;
    for (int i = 0; i < LIVE_TIMERS; ++i) {
        float interval = 0.05f + 0.01f * static_cast<float>(i % 20);
        scheduler.Every(
            interval, [&timerFires] { ++timerFires; }, i % 2 == 0 ? TimeMode::Scaled : TimeMode::Real);
    }
    scheduler.EveryFrames(2, [&timerFires] { ++timerFires; });
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        Transform& t = *transforms[static_cast<size_t>(i)];
        auto ease = static_cast<Ease>(i % 31);
        switch (i % 4) {
            case 0:
                scheduler.TweenMove(t, {1, 2, 0}, 0.5f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                scheduler.TweenScale(t, 2.0f, 0.3f).SetEase(ease).SetLoops(-1, LoopType::Restart);
                break;
            case 2:
                scheduler.TweenRotate(t, 360.0f, 1.0f).SetLoops(-1).SetUpdate(true);
                break;
            default:
                scheduler.TweenFloat(0, 1, 0.4f, [&sink](float v) { sink += v; }).SetEase(ease).SetLoops(-1);
                break;
        }
    }
    int rebooked = 0;
    for (int i = 0; i < 100; ++i)
        scheduler.After(0.01f * static_cast<float>(i), Rebooking{&scheduler, &rebooked});
    GameObject* shuttles = scene.CreateGameObject("shuttles");
    for (int i = 0; i < 100; ++i) {
        Shuttle{&scheduler, &scene.CreateGameObject("s", &shuttles->transform())->transform()}();
    }

    for (int i = 0; i < 120; ++i) engine.Frame(DT);
    int blinksBefore = pulser->blinks;
    int rebookedBefore = rebooked;
    const size_t before = AllocationCounter::count();
    for (int i = 0; i < 600; ++i) engine.Frame(DT);

    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_GT(timerFires, LIVE_TIMERS);
    EXPECT_GT(pulser->blinks - blinksBefore, 300);
    EXPECT_GT(pulser->ticks, 50);
    EXPECT_GT(rebooked - rebookedBefore, 100 * 20);
    EXPECT_EQ(scheduler.tweenCount(), static_cast<size_t>(LIVE_TWEENS + 100));
}

// A crowd hit by one sweep: as many tweens as were reserved start in one frame, each on a target never
// tweened before. The room reserved covers the index of tweens by target too.
TEST(SchedulerAllocationTest, ReservedTweensOnNewTargetsAllocateNothing) {
    constexpr int CROWD = 3000;
    Engine engine;
    Scene& scene = engine.scene();
    Scheduler& scheduler = engine.scheduler();
    std::vector<Transform*> crowd;
    for (int i = 0; i < CROWD; ++i) crowd.push_back(&scene.CreateGameObject("e")->transform());
    engine.Frame(DT);
    scheduler.ReserveTweens(CROWD);
    const size_t before = AllocationCounter::count();
    for (Transform* t : crowd) scheduler.TweenScale(*t, 1.2f, 0.1f);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(scheduler.tweenCount(), static_cast<size_t>(CROWD));
}

// A crowd hit twice in every frame by sweeps: each hit runs its enemy's band again, stopping the one
// that ran. With twice the crowd reserved, the places stopped tweens hold never make the list grow.
TEST(SchedulerAllocationTest, OwnedTweensRunAgainOnEveryHitAllocateNothing) {
    constexpr int CROWD = 3000;
    Engine engine;
    Scheduler& scheduler = engine.scheduler();
    std::vector<float> widths(CROWD, 1.0f);
    std::vector<OwnedTween> bands(CROWD);
    scheduler.ReserveOwnedTweens(2 * CROWD);
    const auto hitAll = [&] {
        for (int i = 0; i < CROWD; ++i) {
            bands[i].Stop();
            float* width = &widths[i];
            bands[i].tween().InitFloat(*width, *width * 0.9f, 0.2f, [width](float w) { *width = w; });
            bands[i].Run(scheduler);
        }
    };
    hitAll();
    // The engine's own first frames set up what they need.
    for (int frame = 0; frame < 3; ++frame) engine.Frame(DT);
    const size_t before = AllocationCounter::count();
    for (int frame = 0; frame < 20; ++frame) {
        hitAll();
        hitAll();
        engine.Frame(DT);
    }
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(scheduler.ownedTweenCount(), static_cast<size_t>(CROWD));
    EXPECT_LT(widths[0], 1.0f);
}

}  // namespace
