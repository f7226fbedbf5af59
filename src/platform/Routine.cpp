/*
 * Passes control between nested coroutines so that a driver needs only the root. The root's
 * promise holds the current wait and the innermost handle: awaiting a sub-routine points that
 * handle at the child, and a child that ends points it back at its caller. The driver calls Due on
 * the root once per frame and ResumeInnermost when it returns true.
 */
#include "platform/Routine.h"

#include <exception>
#include <utility>

#include "platform/RoutineFramePool.h"
#include "platform/TimeMode.h"

void Routine::Suspension::await_suspend(Handle waiting) const noexcept {
    promise_type& root = *waiting.promise().root_;
    root.waitKind_ = kind;
    root.waitLeft_ = seconds;
}

Routine::Handle Routine::SubRoutine::await_suspend(Handle parent) const noexcept {
    promise_type& sub = child.promise();
    sub.caller_ = parent;
    sub.root_ = parent.promise().root_;
    sub.root_->leaf_ = child;
    // Returning the handle resumes the child at once, so its first step runs in the same frame as
    // the co_await.
    return child;
}

std::coroutine_handle<> Routine::FinalSuspension::await_suspend(Handle ending) const noexcept {
    promise_type& done = ending.promise();
    // A root has no caller, so control goes back to whoever resumed it. Its frame stays suspended
    // at the end until the owner destroys it.
    if (!done.caller_) return std::noop_coroutine();
    done.root_->leaf_ = done.caller_;
    return done.caller_;
}

void Routine::promise_type::unhandled_exception() const noexcept {
    // Game logic never throws; an exception escaping a routine is a defect, not a recoverable state.
    std::terminate();
}

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFramePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Release(frame, size);
}

bool Routine::promise_type::Due(float scaledDelta, float realDelta) {
    switch (waitKind_) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Scaled:
            waitLeft_ -= scaledDelta;
            break;
        case WaitKind::Real:
            waitLeft_ -= realDelta;
            break;
    }
    return waitLeft_ <= TIME_TOLERANCE;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying a suspended frame also destroys its live locals, including any Routine
        // objects among them.
        if (handle_) handle_.destroy();
        handle_ = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() noexcept {
    return std::exchange(handle_, {});
}
