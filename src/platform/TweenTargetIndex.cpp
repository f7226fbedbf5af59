/*
 * Keeps a doubly linked list of tween slots per target, with the list heads in a linearly probed
 * hash table. Add moves a slot to the front of its target's list, and Take empties a whole list at
 * once. The links name targets, never table positions, so the table can be rebuilt without
 * touching the lists. Targets must not be null, as null marks a free table slot.
 */
#include "platform/TweenTargetIndex.h"

// Masking works only because the capacity is a power of two, starting at 64 and doubling.
size_t TweenTargetIndex::Hash(const void* target, size_t mask) {
    auto bits = reinterpret_cast<uintptr_t>(target);
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 20) & mask;
}

size_t TweenTargetIndex::Find(const void* target) const {
    if (table_.empty()) return SIZE_MAX;
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(target, mask);; i = (i + 1) & mask) {
        const Slot& s = table_[i];
        if (s.target == target) return i;
        // A tombstone does not end the search: the target may have been placed past it while it
        // was still occupied.
        if (s.target == nullptr && !s.tombstone) return SIZE_MAX;
    }
}

size_t TweenTargetIndex::FindOrInsert(const void* target) {
    size_t found = Find(target);
    if (found != SIZE_MAX) return found;
    // Kept at most half full, tombstones included, so probes stay short and always end.
    if (table_.empty() || (used_ + tombstones_ + 1) * 2 > table_.size()) {
        size_t capacity = table_.empty() ? MIN_CAPACITY : table_.size();
        // Of 64 slots, 10 live and 22 tombstones cause a rebuild at the same size, which just
        // clears the tombstones; 16 live and 16 tombstones double it.
        if ((used_ + 1) * 4 > capacity) capacity *= 2;
        Rebuild(capacity);
    }
    size_t mask = table_.size() - 1;
    for (size_t i = Hash(target, mask);; i = (i + 1) & mask) {
        Slot& s = table_[i];
        if (s.target != nullptr) continue;
        if (s.tombstone) --tombstones_;
        s = Slot{target, NONE, false};
        ++used_;
        return i;
    }
}

// Reinserts the live heads; at an unchanged capacity the old storage is reused through scratch_.
void TweenTargetIndex::Rebuild(size_t capacity) {
    scratch_.swap(table_);
    table_.assign(capacity, Slot{});
    used_ = 0;
    tombstones_ = 0;
    size_t mask = capacity - 1;
    for (const Slot& old : scratch_) {
        if (old.target == nullptr) continue;
        size_t i = Hash(old.target, mask);
        while (table_[i].target != nullptr) i = (i + 1) & mask;
        table_[i] = old;
        ++used_;
    }
    // Sized now, while growing allocates anyway, so that clearing tombstones later never does.
    scratch_.clear();
    scratch_.reserve(capacity);
}

void TweenTargetIndex::Reserve(size_t slots) {
    if (links_.size() < slots) links_.resize(slots);
    // FindOrInsert doubles the table once live targets pass a quarter of it.
    size_t capacity = table_.empty() ? MIN_CAPACITY : table_.size();
    while (capacity < slots * 4) capacity *= 2;
    if (capacity > table_.size()) Rebuild(capacity);
}

void TweenTargetIndex::Unlink(uint32_t index) {
    Link& link = links_[index];
    if (link.target == nullptr) return;
    if (link.prev != NONE) links_[link.prev].next = link.next;
    if (link.next != NONE) links_[link.next].prev = link.prev;
    if (link.prev == NONE) {
        Slot& slot = table_[Find(link.target)];
        slot.head = link.next;
        if (slot.head == NONE) {
            // A tombstone rather than an empty slot, or Find would stop here and miss targets
            // placed further along.
            slot = Slot{nullptr, NONE, true};
            --used_;
            ++tombstones_;
        }
    }
    link = Link{};
}

void TweenTargetIndex::Add(const void* target, Entry entry) {
    if (entry.index >= links_.size()) links_.resize(entry.index + 1);
    Unlink(entry.index);
    // Unlink may free this very slot and FindOrInsert may rebuild the table, so the reference is
    // taken only now.
    Slot& slot = table_[FindOrInsert(target)];
    Link& link = links_[entry.index];
    link = Link{target, entry.generation, NONE, slot.head};
    if (slot.head != NONE) links_[slot.head].prev = entry.index;
    slot.head = entry.index;
}

void TweenTargetIndex::Take(const void* target, std::vector<Entry>& out) {
    out.clear();
    size_t found = Find(target);
    if (found == SIZE_MAX) return;
    for (uint32_t i = table_[found].head; i != NONE;) {
        // Read before the link is reset below; that reset also makes a later Unlink of this slot
        // do nothing.
        uint32_t next = links_[i].next;
        out.push_back({i, links_[i].generation});
        links_[i] = Link{};
        i = next;
    }
    table_[found] = Slot{nullptr, NONE, true};
    --used_;
    ++tombstones_;
}
