/*
 * Stops a pooled object's tweens, disposables and routines before handing it to the pooler and
 * again on disable, because a parked object is not disabled on return.
 */
#include "services/PoolingObject.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "services/Helper.h"

DisposableGroup& PoolingObject::disposable() {
    if (disposable_.disposed()) disposable_.Reset();
    return disposable_;
}

void PoolingObject::StopTimedWork() {
    engine().scheduler().KillTweens(&transform(), false);
    disposable_.Dispose();
    StopAllRoutines();
}

void PoolingObject::Despawn() {
    StopTimedWork();
    Helper::Despawn(this);
}

void PoolingObject::OnDisable() { StopTimedWork(); }
