#pragma once

#include <cstddef>
#include <cstdint>

// Asks for the cache lines of an object ahead of its use. Passes over thousands of objects scattered
// over the heap wait on memory for each one in turn; asking a few objects ahead overlaps those waits.
// Every line the bytes touch is asked for, wherever the object starts in its first line.
inline void Prefetch(const void* object, size_t bytes = 1) {
    constexpr uintptr_t LINE = 64;
    const auto start = reinterpret_cast<uintptr_t>(object);
    for (uintptr_t line = start & ~(LINE - 1); line < start + bytes; line += LINE)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The lines from object up to, not including, end: the leading fields of an object, up to a member.
inline void PrefetchUpTo(const void* object, const void* end) {
    Prefetch(object, static_cast<size_t>(static_cast<const char*>(end) - static_cast<const char*>(object)));
}
