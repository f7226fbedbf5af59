#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Signal.h"

namespace {

TEST(SignalTest, HandlersJoiningDuringACallWaitAndLeavingOnesAreSkippedAtOnce) {
    Signal<> signal;
    std::vector<char> calls;
    uint64_t second = 0;
    signal.Connect([&] {
        calls.push_back('a');
        signal.Disconnect(second);
        signal.Connect([&] { calls.push_back('c'); });
    });
    second = signal.Connect([&] { calls.push_back('b'); });
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    calls.clear();
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

// Entries of handlers that left are used again: a new handler must run alone in its place, under an id
// of its own.
TEST(SignalTest, AHandlerInAReusedPlaceRunsAloneUnderANewId) {
    Signal<int> signal;
    int oldCalls = 0;
    int newCalls = 0;
    const uint64_t old = signal.Connect([&](int) { ++oldCalls; });
    signal.Disconnect(old);
    const uint64_t fresh = signal.Connect([&](int v) { newCalls += v; });
    EXPECT_NE(fresh, old);
    signal.Disconnect(old);
    signal.Invoke(2);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 2) << "disconnecting the old id again leaves the newcomer alone";
}

}  // namespace
