#pragma once

#include <cstddef>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

class Collider2D;

// A component with per-frame callbacks. The scene calls them in creation order on every behaviour
// that is active and enabled.
class Behaviour : public Component {
public:
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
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
    size_t updateSlot_ = 0;
    int routineCount_ = 0;
};
