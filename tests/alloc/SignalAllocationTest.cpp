#include <gtest/gtest.h>

#include <array>

#include "platform/Signal.h"
#include "render/AllocationCounter.h"

namespace {

// A pooled enemy's signal: the run manager listens from its first spawn on, and in mid-fight the
// zones it casts listen for a while and leave, as do its listeners at every death and respawn.
TEST(SignalAllocationTest, ListenersJoiningAndLeavingInMidFightAllocateNothing) {
    Signal<int> signal;
    int sum = 0;
    signal.Connect([&sum](int v) { sum += v; });
    std::array<uint64_t, Signal<int>::FIRST_ROOM - 1> visitors{};

    const size_t before = AllocationCounter::count();
    for (int life = 0; life < 100; ++life) {
        for (uint64_t& id : visitors) id = signal.Connect([&sum](int v) { sum += 10 * v; });
        signal.Invoke(1);
        for (uint64_t id : visitors) signal.Disconnect(id);
    }
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(sum, 100 * (1 + 10 * static_cast<int>(visitors.size())));
}

}  // namespace
