#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Which tweens belong to which target (what they animate, or the object they are linked to), so that
// ending the tweens of one object costs the few tweens it has rather than a pass over every live tween.
// Each tween slot is linked into the list of its target; an open-addressing table maps targets to list
// heads. Nothing is allocated per
// tween or per target once the table and the links have grown to the game's size.
// Entries are checked against the pool when read: a tween may have ended since it was indexed.
class TweenTargetIndex {
public:
    struct Entry {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    // Links tween slot `index` under target, first unlinking it from wherever it was.
    void Add(const void* target, Entry entry);
    // Copies the target's entries into out (cleared first) and empties the target's list.
    void Take(const void* target, std::vector<Entry>& out);
    // Room for tween slots 0 to slots - 1, each under a target of its own, so that the index grows only
    // when the tween pool does and never at a new high of live targets in mid-game.
    void Reserve(size_t slots);

private:
    static constexpr uint32_t NONE = UINT32_MAX;
    static constexpr size_t MIN_CAPACITY = 64;

    struct Link {
        const void* target = nullptr;
        uint32_t generation = 0;
        uint32_t prev = NONE;
        uint32_t next = NONE;
    };
    struct Slot {
        const void* target = nullptr;
        uint32_t head = NONE;
        bool tombstone = false;
    };

    void Unlink(uint32_t index);
    size_t Find(const void* target) const;
    size_t FindOrInsert(const void* target);
    void Rebuild(size_t capacity);
    static size_t Hash(const void* target, size_t mask);

    std::vector<Link> links_;
    std::vector<Slot> table_;
    std::vector<Slot> scratch_;
    size_t used_ = 0;
    size_t tombstones_ = 0;
};
