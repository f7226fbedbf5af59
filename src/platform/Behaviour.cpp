/*
 * Connects a behaviour to the engine's scheduler, which runs its routines, and to its scene, which
 * calls its phases.
 */
#include "platform/Behaviour.h"

#include <utility>

#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Checked directly rather than through isActiveAndEnabled, so that Awake may start routines.
    const GameObject& owner = gameObject();
    if (!enabled() || !owner.activeInHierarchy() || owner.destroyed()) {
        DebugCustom::LogWarning("StartRoutine ignored: " + owner.name() + " is not active");
        return {};
    }
    // Passing this as the owner is what lets StopAllRoutines name the routines by behaviour.
    return engine().scheduler().StartRoutine(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    engine().scheduler().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    engine().scheduler().StopRoutines(*this);
}

void Behaviour::LeavePhase(Phase phase) {
    // The enum's value is the phase index: Update 0, FixedUpdate 1, LateUpdate 2.
    scene().Unlist(*this, static_cast<size_t>(phase));
}
