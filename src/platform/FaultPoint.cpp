/*
 * Reads one armed point from the environment at the first hit, then counts down its hits and kills
 * the process when the count runs out.
 */
#include "platform/FaultPoint.h"

#if MORVANE_FAULT_POINTS

#include <signal.h>
#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

struct Armed {
    std::string name;
    long long count = 0;
};

Armed ReadEnvironment() {
    const char* text = std::getenv("MORVANE_FAULT");
    if (text == nullptr || *text == '\0') return {};
    std::string_view value(text);
    // The last colon splits, so "a:b:2" means point "a:b" at its second hit.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string_view::npos) return {std::string(value), 1};
    long long count = 0;
    std::string_view number = value.substr(colon + 1);
    auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), count);
    if (failure != std::errc() || end != number.data() + number.size() || count < 1 || colon == 0) {
        std::fprintf(stderr, "morvane: MORVANE_FAULT: \"%s\" is neither name nor name:count (count from 1)\n",
                     text);
        return {};
    }
    return {std::string(value.substr(0, colon)), count};
}

}  // namespace

// The one armed point lives for the whole process, like the environment it comes from.
void FaultPoint::Hit(std::string_view name) {
    static Armed armed = ReadEnvironment();
    // The name is compared before the decrement, so other points do not use up the count. With
    // count 3, hits leave 2, 1 and 0, and the third kills.
    if (armed.count == 0 || name != armed.name || --armed.count > 0) return;
    // SIGKILL cannot be caught, so no destructors or exit handlers run and buffered stdio output
    // is lost.
    kill(getpid(), SIGKILL);
}

#endif
