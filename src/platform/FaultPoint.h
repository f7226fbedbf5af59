#pragma once

#include <string_view>

// Named places where a test can make the process die at once, as a power cut or a killed process
// would. Test builds only (MORVANE_FAULT_POINTS); elsewhere a hit is an empty call.
//
// MORVANE_FAULT=name kills the process with SIGKILL at the first hit of that point, name:count at its
// count-th hit.
class FaultPoint {
public:
#if MORVANE_FAULT_POINTS
    static void Hit(std::string_view name);
#else
    static void Hit(std::string_view) {}
#endif
};
