/*
 * Hands out process-wide slot numbers and grows a world's table when a slot beyond its end is
 * requested.
 */
#include "platform/WorldRegistry.h"

#include <atomic>

size_t WorldRegistry::NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

WorldRegistry::Entry& WorldRegistry::EntryFor(size_t slot) {
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    return entries_[slot];
}
