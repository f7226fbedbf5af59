/*
 * Runs a repeating preview timer and a one-shot finish timer in one group, so Stop cancels both.
 */
#include "screens/CardRoll.h"

#include <utility>

#include "platform/Scheduler.h"

void CardRoll::Start(Scheduler& scheduler, float interval, float length, std::function<void()> preview,
                     std::function<void()> finish) {
    Stop();
    rolling_ = true;
    // Copied, not moved, because preview is called again below.
    timers_.Add(scheduler.Every(interval, preview, TimeMode::Real));
    timers_.Add(scheduler.After(length, std::move(finish), TimeMode::Real));
    preview();
}

void CardRoll::Stop() {
    timers_.Dispose();
    timers_.Reset();
    rolling_ = false;
}
