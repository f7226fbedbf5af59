#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

// A step routine: a coroutine that spreads work over frames with co_await Wait(s), WaitReal(s),
// NextFrame(), or co_await on another Routine, which runs as a sub-routine and resumes the caller in
// the frame it ends. A Routine starts suspended; Behaviour::StartRoutine hands it to the scheduler,
// which owns the frame from then on. A Routine that is never started destroys its frame unrun.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { NextFrame, Scaled, Real };

    // What the innermost running routine waits for before it is resumed.
    struct Suspension {
        WaitKind kind = WaitKind::NextFrame;
        double seconds = 0.0;

        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle waiting) const noexcept;
        void await_resume() const noexcept {}
    };

    struct SubRoutine {
        Handle child;

        bool await_ready() const noexcept { return !child || child.done(); }
        Handle await_suspend(Handle parent) const noexcept;
        void await_resume() const noexcept {}
    };

    struct FinalSuspension {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle ending) const noexcept;
        void await_resume() const noexcept {}
    };

    // Every routine of a tree shares its root's wait state, since only the innermost one runs.
    class promise_type {
    public:
        promise_type() : root_(this), leaf_(Handle::from_promise(*this)) {}

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalSuspension final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        // On the root: counts one frame of the current wait; true when the routine is due to resume.
        bool Due(float scaledDelta, float realDelta);
        void ResumeInnermost() const { leaf_.resume(); }

    private:
        friend struct Suspension;
        friend struct SubRoutine;
        friend struct FinalSuspension;

        promise_type* root_;
        Handle leaf_;
        Handle caller_;
        WaitKind waitKind_ = WaitKind::NextFrame;
        double waitLeft_ = 0.0;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    SubRoutine operator co_await() && noexcept { return {handle_}; }
    // Hands the frame over; the new owner destroys it.
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Waits this many seconds of scaled time; zero or less still waits for the next frame.
inline Routine::Suspension Wait(float seconds) {
    return {Routine::WaitKind::Scaled, seconds};
}
inline Routine::Suspension WaitReal(float seconds) {
    return {Routine::WaitKind::Real, seconds};
}
inline Routine::Suspension NextFrame() {
    return {Routine::WaitKind::NextFrame, 0.0};
}
