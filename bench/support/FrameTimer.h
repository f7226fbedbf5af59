#pragma once

#include <benchmark/benchmark.h>

#include "render/AllocationCounter.h"

// Times one `frame` per iteration and records the allocations per frame. The count is taken before any
// counter is set, because the counters' map allocates.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    const size_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) frame();
    const size_t allocations = AllocationCounter::count() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
