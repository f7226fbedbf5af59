/*
 * Measures what a frame costs the scheduler under many timers, tweens and step routines, without
 * running the rest of the engine's frame. Each benchmark fills a fresh engine, then advances it in
 * fixed steps of 1/60 second. The scheduled work repeats without end, so the load holds steady
 * however many iterations run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

// The clock moves first, as in Engine::Frame, so that work created meanwhile counts from this frame.
void AdvanceOneFrame(Engine& engine) {
    engine.time().BeginFrame(DT);
    engine.scheduler().Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

// 10,000 repeating timers and 10,000 endless tweens on transforms, a mix of easings and properties.
void BM_SchedulerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scheduler& scheduler = engine.scheduler();
    int fired = 0;
    float sink = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Periods run from 0.05 to 0.54 seconds, which spreads the firings over different frames.
        scheduler.Every(0.05f + 0.01f * static_cast<float>(i % 50), [&fired] { ++fired; });
        Transform& t = engine.scene().CreateGameObject("t")->transform();
        // 31 and 4 share no factor, so over 124 items each easing value meets each of the four
        // tween kinds once.
        auto ease = static_cast<Ease>(i % 31);
        switch (i % 4) {
            case 0:
                scheduler.TweenMove(t, {3, 4, 0}, 0.7f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                scheduler.TweenScale(t, 1.5f, 0.4f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                scheduler.TweenLocalRotate(t, 360.0f, 1.0f).SetEase(ease).SetLoops(-1);
                break;
            default:
                // Adding to sink gives the callback a visible effect, which DoNotOptimize below
                // preserves.
                scheduler.TweenFloat(0, 1, 0.5f, [&sink](float v) { sink += v; }).SetEase(ease).SetLoops(-1);
                break;
        }
    }
    // Ten untimed frames, about 0.17 seconds, take the first updates and the shortest timers'
    // first firings out of the measurement.
    for (int i = 0; i < 10; ++i) AdvanceOneFrame(engine);
    for (auto _ : state) AdvanceOneFrame(engine);
    benchmark::DoNotOptimize(fired);
    benchmark::DoNotOptimize(sink);
    state.counters["timers"] = static_cast<double>(scheduler.timerCount());
    state.counters["tweens"] = static_cast<double>(scheduler.tweenCount());
}
BENCHMARK(BM_SchedulerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Host : Behaviour {
    Routine Pace(int phase) {
        for (;;) {
            // Phase 7 gives 7 % 5 = 2, a wait of 0.10 seconds, then one more frame; multiples of 5
            // wait for zero seconds.
            co_await Wait(0.05f * static_cast<float>(phase % 5));
            co_await NextFrame();
        }
    }
};

// Step routines waiting on both kinds of waits, resumed in their creation order.
void BM_RoutinesFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto* host = engine.scene().CreateGameObject("host")->AddComponent<Host>();
    for (int i = 0; i < count; ++i) host->StartRoutine(host->Pace(i));
    for (auto _ : state) AdvanceOneFrame(engine);
    state.counters["routines"] = static_cast<double>(engine.scheduler().routineCount());
}
BENCHMARK(BM_RoutinesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
