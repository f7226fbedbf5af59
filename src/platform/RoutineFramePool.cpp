#include "platform/RoutineFramePool.h"

#include <new>

#include <sanitizer/asan_interface.h>

namespace {
constexpr std::size_t BucketOf(std::size_t size, std::size_t granule) {
    return (size + granule - 1) / granule - 1;
}
}  // namespace

RoutineFramePool::FreeFrame*& RoutineFramePool::Head(std::size_t bucket) {
    // Never freed: idle frames stay reachable from here until the process ends.
    static FreeFrame* heads[BUCKETS] = {};
    return heads[bucket];
}

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t bucket = BucketOf(size, GRANULE);
    if (bucket >= BUCKETS) return ::operator new(size);
    std::size_t blockSize = (bucket + 1) * GRANULE;
    FreeFrame*& head = Head(bucket);
    if (head == nullptr) return ::operator new(blockSize);
    FreeFrame* frame = head;
    head = frame->next;
    ASAN_UNPOISON_MEMORY_REGION(frame, blockSize);
    return frame;
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
    std::size_t bucket = BucketOf(size, GRANULE);
    if (bucket >= BUCKETS) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Head(bucket);
    auto* idle = static_cast<FreeFrame*>(frame);
    idle->next = head;
    head = idle;
    // Under the address sanitizer an idle frame reads as freed memory, so a stale resume is still caught.
    // The link stays readable for the leak checker, which follows it to the frames behind.
    ASAN_POISON_MEMORY_REGION(idle + 1, (bucket + 1) * GRANULE - sizeof(FreeFrame));
}
