#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

class Collider2D;

// A component with per-frame callbacks. The scene calls them in creation order on every behaviour
// that is active and enabled.
class Behaviour : public Component {
public:
    static constexpr uint8_t TRIGGER_ENTER = 1;
    static constexpr uint8_t TRIGGER_STAY = 2;
    static constexpr uint8_t TRIGGER_EXIT = 4;

    // The trigger callbacks that T overrides, as bits, so that physics can pass by the objects that
    // would only reach the empty ones here. One it cannot name (private, overloaded) counts as
    // overridden.
    template <class T>
    static constexpr uint8_t TriggerCallbacksOf();

    enum class Phase : size_t { Update, FixedUpdate, LateUpdate };
    static constexpr size_t PHASE_COUNT = 3;

    // The defaults tell the scene that this behaviour has nothing to do in their phase, and the scene
    // stops calling it there: an override must therefore never call them.
    virtual void Update() { LeavePhase(Phase::Update); }
    virtual void FixedUpdate() { LeavePhase(Phase::FixedUpdate); }
    virtual void LateUpdate() { LeavePhase(Phase::LateUpdate); }
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Runs the routine at once up to its first wait. It belongs to this behaviour: disabling or
    // destroying the behaviour stops it, destroying its frame. An inactive behaviour starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int routineCount() const { return routineCount_; }

private:
    friend class Scene;
    friend class Scheduler;
    static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);

    void LeavePhase(Phase phase);

    // Where the scene lists this behaviour in each phase, or NOT_LISTED once it left the phase.
    std::array<size_t, PHASE_COUNT> phaseSlots_{};
    int routineCount_ = 0;
};

template <class T>
constexpr uint8_t Behaviour::TriggerCallbacksOf() {
    using Callback = void (Behaviour::*)(Collider2D&);
    constexpr bool inheritsEnter = requires {
        requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Callback>;
    };
    constexpr bool inheritsStay = requires {
        requires std::is_same_v<decltype(&T::OnTriggerStay2D), Callback>;
    };
    constexpr bool inheritsExit = requires {
        requires std::is_same_v<decltype(&T::OnTriggerExit2D), Callback>;
    };
    return (inheritsEnter ? 0 : TRIGGER_ENTER) | (inheritsStay ? 0 : TRIGGER_STAY) |
           (inheritsExit ? 0 : TRIGGER_EXIT);
}
