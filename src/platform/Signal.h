#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Disposable.h"

// Per-object multicast callback. Safe against connecting and disconnecting during Invoke: handlers
// added during a call wait for the next one, removed ones are skipped at once.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    uint64_t Connect(Handler handler) {
        auto entry = std::make_unique<Entry>();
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
    };

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};
