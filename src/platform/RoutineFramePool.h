#pragma once

#include <cstddef>

// Recycles coroutine frames of step routines in size buckets, so that routines started and ended every
// frame stop allocating once the buckets are warm. Frames are allocated before any scheduler sees the
// routine, which is why this pool belongs to the process rather than to a world; everything runs on
// the main thread.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;

private:
    static constexpr std::size_t GRANULE = 64;
    static constexpr std::size_t BUCKETS = 32;

    struct FreeFrame {
        FreeFrame* next;
    };

    static FreeFrame*& Head(std::size_t bucket);
};
