#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Disposable.h"

// Per-object multicast callback. Safe against connecting and disconnecting during Invoke: handlers
// added during a call wait for the next one, removed ones are skipped at once. Entries of removed
// handlers are kept for later connections, and the first connection makes room for a few, so a signal
// that handlers keep joining and leaving (a pooled enemy's respawns, the zones it casts) allocates only
// while it holds more of them than ever before.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    static constexpr size_t FIRST_ROOM = 4;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Unlinked one by one: a long spare list must not free itself recursively.
    ~Signal() {
        while (spare_) spare_ = std::move(spare_->nextSpare);
    }

    uint64_t Connect(Handler handler) {
        if (entries_.capacity() == 0) MakeFirstRoom();
        std::unique_ptr<Entry> entry = TakeEntry();
        entry->id = ++lastId_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastId_;
    }

    Disposable ConnectDisposable(Handler handler) {
        uint64_t id = Connect(std::move(handler));
        return Disposable([this, id] { Disconnect(id); });
    }

    void Disconnect(uint64_t id) {
        for (auto& e : entries_) {
            if (e->id == id) {
                e->id = 0;
                dirty_ = true;
            }
        }
        if (depth_ == 0) Compact();
    }

    void DisconnectAll() {
        for (auto& e : entries_) e->id = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();
            if (e->id != 0) e->handler(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

    bool empty() const {
        for (const auto& e : entries_) {
            if (e->id != 0) return false;
        }
        return true;
    }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
        std::unique_ptr<Entry> nextSpare;
    };

    void MakeFirstRoom() {
        entries_.reserve(FIRST_ROOM);
        for (size_t i = 0; i < FIRST_ROOM; ++i) Keep(std::make_unique<Entry>());
    }

    std::unique_ptr<Entry> TakeEntry() {
        if (!spare_) return std::make_unique<Entry>();
        std::unique_ptr<Entry> entry = std::move(spare_);
        spare_ = std::move(entry->nextSpare);
        return entry;
    }

    // Linked through the entries themselves, so keeping one for later needs no storage of its own.
    void Keep(std::unique_ptr<Entry> entry) {
        entry->handler = nullptr;
        entry->nextSpare = std::move(spare_);
        spare_ = std::move(entry);
    }

    // Entries stay on the heap, so a handler running inside Invoke keeps its place while others join.
    void Compact() {
        size_t kept = 0;
        for (std::unique_ptr<Entry>& e : entries_) {
            if (e->id != 0) {
                if (entries_[kept].get() != e.get()) entries_[kept] = std::move(e);
                ++kept;
                continue;
            }
            Keep(std::move(e));
        }
        entries_.resize(kept);
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unique_ptr<Entry> spare_;
    uint64_t lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};
