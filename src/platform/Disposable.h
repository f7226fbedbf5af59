#pragma once

#include <functional>
#include <utility>

// A handle that cancels something (a timer, a tween, a subscription). Disposing twice is harmless:
// whatever it cancels is identified by id on the far side.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}

    void Dispose() {
        if (!onDispose_) return;
        auto fn = std::move(onDispose_);
        onDispose_ = nullptr;
        fn();
    }
    bool disposed() const { return !onDispose_; }

private:
    std::function<void()> onDispose_;
};
