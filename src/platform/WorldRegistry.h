#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// The world's single objects (its managers, and the interfaces they serve), found by type. A world
// owns one, so nothing a world registers outlives it or leaks into the next one. Reads are an index
// into a small table because managers are read on the hot paths.
class WorldRegistry {
public:
    template <class T>
    T* Get() const {
        const size_t slot = Slot<T>();
        return slot < entries_.size() ? static_cast<T*>(entries_[slot].value) : nullptr;
    }

    template <class T>
    void Set(T* value) {
        Entry& entry = EntryFor(Slot<T>());
        entry.value = value;
        entry.lookedUp = true;
    }

    // Forgets `value` only while it is still the one registered: an older object's teardown must
    // not drop a newer one.
    template <class T>
    void Release(const T* value) {
        const size_t slot = Slot<T>();
        if (slot < entries_.size() && entries_[slot].value == value) entries_[slot].value = nullptr;
    }

    // Whether a search for T has run in this world; a search that found nothing is not repeated.
    template <class T>
    bool LookedUp() const {
        const size_t slot = Slot<T>();
        return slot < entries_.size() && entries_[slot].lookedUp;
    }

    template <class T>
    void MarkLookedUp() {
        EntryFor(Slot<T>()).lookedUp = true;
    }

    // A plain object that belongs to the world (its joystick events, its tester switch): made on
    // first use, destroyed with the world, so no world inherits another's connections or flags.
    template <class T>
    T& Owned() {
        if (T* existing = Get<T>()) return *existing;
        owned_.push_back(std::shared_ptr<void>(std::make_shared<T>()));
        T* made = static_cast<T*>(owned_.back().get());
        Set<T>(made);
        return *made;
    }

private:
    struct Entry {
        void* value = nullptr;
        bool lookedUp = false;
    };

    // Each type gets its index once per process; the numbering is the only state shared by worlds.
    template <class T>
    static size_t Slot() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot();
    Entry& EntryFor(size_t slot);

    std::vector<Entry> entries_;
    // Type-erased owners; the shared pointer keeps each object's own deleter.
    std::vector<std::shared_ptr<void>> owned_;
};
