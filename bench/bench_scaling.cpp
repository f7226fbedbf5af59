#include <benchmark/benchmark.h>

#include "support/FightArena.h"
#include "support/FrameTimer.h"

namespace {

constexpr int BULLETS = 500;

// How the whole fight frame grows with the crowd: six weapons attacking, 500 bullets piercing their way
// through, 200 pickups on the ground, and the given number of enemies closed in on the player. The cost
// per enemy shows whether the frame stays linear as the crowd grows.
void BM_FightScaling(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    FightArena arena(enemies, BULLETS);
    TimeFrames(state, [&arena] { arena.Frame(); });
    state.counters["enemies"] = arena.enemyCount();
    state.counters["bullets"] = static_cast<double>(arena.bulletCount());
    state.counters["pickups"] = static_cast<double>(arena.pickupCount());
    state.counters["time_per_enemy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * enemies,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightScaling)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
