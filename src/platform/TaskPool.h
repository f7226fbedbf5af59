#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The scheduler's pooled records (timers, tweens, routines), named by index and generation.
// Records are stored in fixed chunks, so they keep their address while callbacks add more. A killed
// record is recycled only by Settle, at the end of the scheduler's pass, because one of its own
// callbacks may still be running. Records run in creation order; each carries the frame it was born in,
// so a pass can leave this frame's newcomers for the next one.
template <class T>
class TaskPool {
public:
    static constexpr uint32_t CHUNK_SIZE = 256;

    // A live record with settings of the caller's choosing; T::Clear has run on a recycled one.
    uint32_t Add(int64_t frame);
    T& operator[](uint32_t index) { return SlotAt(index).item; }
    uint32_t generation(uint32_t index) const { return SlotAt(index).generation; }
    bool IsLive(uint32_t index) const { return SlotAt(index).live; }
    bool IsLive(uint32_t index, uint32_t generation) const;
    // Returns false when the record was not live.
    bool Kill(uint32_t index);
    size_t liveCount() const { return liveCount_; }
    // Room for this many records without growing.
    void Reserve(size_t records);
    size_t capacity() const { return chunks_.size() * CHUNK_SIZE; }

    // Visits, in creation order, the live records born before frame; records added meanwhile wait.
    template <class Fn>
    void ForEachBornBefore(int64_t frame, Fn&& fn);
    // Visits every record live at the call.
    template <class Fn>
    void ForEachLive(Fn&& fn);
    void Settle();

private:
    // The pass's checks lead, next to the start of the record they guard, and a slot starts a cache line:
    // a record that keeps its per-frame fields first is then read in as few lines as they fill.
    struct alignas(64) Slot {
        int64_t bornFrame = 0;
        uint32_t generation = 0;
        bool live = false;
        T item;
    };

    void AddChunks();
    Slot& SlotAt(uint32_t index) { return chunks_[index / CHUNK_SIZE][index % CHUNK_SIZE]; }
    const Slot& SlotAt(uint32_t index) const { return chunks_[index / CHUNK_SIZE][index % CHUNK_SIZE]; }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    uint32_t size_ = 0;
    size_t liveCount_ = 0;
    size_t unsettled_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;
};

template <class T>
uint32_t TaskPool<T>::Add(int64_t frame) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = size_++;
        if (index == chunks_.size() * CHUNK_SIZE) AddChunks();
    }
    Slot& slot = SlotAt(index);
    slot.live = true;
    slot.bornFrame = frame;
    order_.push_back(index);
    ++liveCount_;
    return index;
}

// Grows by half its size, as a vector does: a count that wanders just below its high then stays inside
// the room already made instead of adding a chunk now and then. The order and the free list never hold
// more indices than there are records, so their room comes along and busy frames never grow them.
template <class T>
void TaskPool<T>::AddChunks() {
    Reserve(std::max(chunks_.size() + 1, chunks_.size() * 3 / 2) * CHUNK_SIZE);
}

template <class T>
void TaskPool<T>::Reserve(size_t records) {
    if (chunks_.size() * CHUNK_SIZE >= records) return;
    while (chunks_.size() * CHUNK_SIZE < records) chunks_.push_back(std::make_unique<Slot[]>(CHUNK_SIZE));
    order_.reserve(chunks_.size() * CHUNK_SIZE);
    free_.reserve(chunks_.size() * CHUNK_SIZE);
}

template <class T>
bool TaskPool<T>::IsLive(uint32_t index, uint32_t generation) const {
    if (index >= size_) return false;
    const Slot& slot = SlotAt(index);
    return slot.live && slot.generation == generation;
}

template <class T>
bool TaskPool<T>::Kill(uint32_t index) {
    Slot& slot = SlotAt(index);
    if (!slot.live) return false;
    slot.live = false;
    ++slot.generation;
    --liveCount_;
    ++unsettled_;
    return true;
}

template <class T>
template <class Fn>
void TaskPool<T>::ForEachBornBefore(int64_t frame, Fn&& fn) {
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        Slot& slot = SlotAt(index);
        if (slot.live && slot.bornFrame < frame) fn(index, slot.item);
    }
}

template <class T>
template <class Fn>
void TaskPool<T>::ForEachLive(Fn&& fn) {
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = order_[i];
        if (SlotAt(index).live) fn(index, SlotAt(index).item);
    }
}

template <class T>
void TaskPool<T>::Settle() {
    if (unsettled_ == 0) return;
    unsettled_ = 0;
    // Index loop: clearing a record destroys its callbacks, whose captures may add or kill records; the
    // killed ones wait for the next Settle.
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t index = order_[i];
        Slot& slot = SlotAt(index);
        if (slot.live) {
            order_[kept++] = index;
        } else {
            slot.item.Clear();
            free_.push_back(index);
        }
    }
    order_.resize(kept);
}
