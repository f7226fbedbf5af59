#pragma once

#include <vector>

#include "platform/Disposable.h"

// Owns a set of disposables and disposes all of them once. Anything added after that is disposed at
// once, so late timers of a finished owner never run. Reset revives the group keeping its storage.
class DisposableGroup {
public:
    DisposableGroup() = default;
    DisposableGroup(const DisposableGroup&) = delete;
    DisposableGroup& operator=(const DisposableGroup&) = delete;
    ~DisposableGroup() { Dispose(); }

    void Add(Disposable d);
    void Dispose();
    void Reset();
    bool disposed() const { return disposed_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};
