#pragma once

#include <string>

// prefix followed by n ("c3"). Appended rather than written as "c" + std::to_string(n): GCC 12 at -O3
// warns falsely on a literal added to a temporary string (-Wrestrict), which breaks the Release build.
inline std::string Numbered(std::string prefix, long long n) {
    prefix += std::to_string(n);
    return prefix;
}
