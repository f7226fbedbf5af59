#pragma once

#include <cstddef>

// Counts global operator new calls made by this test program, for steady-state checks.
class AllocationCounter {
public:
    static size_t count();
};
