#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/Disposable.h"

// Owns a set of disposables and disposes all of them once. Anything added after that is disposed at
// once, so late timers of a finished owner never run. Reset revives the group keeping its storage.
// The first few live inside the group itself: owners that hold a timer or two (every hit flash, every
// effect) then never allocate, not even for their first one.
class DisposableGroup {
public:
    static constexpr size_t INLINE_CAPACITY = 4;

    DisposableGroup() = default;
    DisposableGroup(const DisposableGroup&) = delete;
    DisposableGroup& operator=(const DisposableGroup&) = delete;
    ~DisposableGroup() { Dispose(); }

    void Add(Disposable d);
    void Dispose();
    void Reset();
    bool disposed() const { return disposed_; }
    size_t size() const { return inlineCount_ + overflow_.size(); }

private:
    std::array<Disposable, INLINE_CAPACITY> inline_;
    size_t inlineCount_ = 0;
    std::vector<Disposable> overflow_;
    bool disposed_ = false;
};
