/*
 * Passes starting and stopping to the scheduler; stopping an idle tween does nothing.
 */
#include "platform/OwnedTween.h"

#include "platform/Scheduler.h"

void OwnedTween::Run(Scheduler& scheduler) {
    Stop();
    scheduler.RunOwned(*this);
}

void OwnedTween::Stop() {
    if (scheduler_ != nullptr) scheduler_->StopOwned(*this);
}
