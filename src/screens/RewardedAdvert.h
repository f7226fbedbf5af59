#pragma once

#include <functional>
#include <string_view>

// The screens' way to a rewarded video: through the run manager (which honours the tester flag), and
// with the no-ads notice when nothing could be shown, so a press is never silently lost.
class RewardedAdvert {
public:
    // A rewarded video is on screen, or its reward is still awaited.
    static bool Playing();
    // The video itself covers the game; false again as soon as it closes, rewarded or not.
    static bool OnScreen();
    static void Request(std::function<void()> onReward, std::string_view placement);
};
