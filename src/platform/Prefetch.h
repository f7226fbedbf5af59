#pragma once

#include <cstddef>

// Asks for the cache lines of an object ahead of its use. Passes over thousands of objects scattered
// over the heap wait on memory for each one in turn; asking a few objects ahead overlaps those waits.
inline void Prefetch(const void* object, size_t bytes = 1) {
    constexpr size_t LINE = 64;
    const auto* first = static_cast<const char*>(object);
    for (size_t offset = 0; offset < bytes; offset += LINE) __builtin_prefetch(first + offset);
}
