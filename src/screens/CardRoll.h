#pragma once

#include <functional>

#include "platform/DisposableGroup.h"

class Scheduler;

// The slot-machine spin of an offer card: random previews at an interval, then the real offer. It
// runs on real time so a stopped game clock can never leave a card spinning.
class CardRoll {
public:
    // Shows a first preview at once; `finish` runs when `length` seconds have passed.
    void Start(Scheduler& scheduler, float interval, float length, std::function<void()> preview,
               std::function<void()> finish);
    void Stop();
    bool rolling() const { return rolling_; }

private:
    DisposableGroup timers_;
    bool rolling_ = false;
};
