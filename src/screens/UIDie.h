#pragma once

#include <cstdint>
#include <string_view>

#include "platform/RoutineHandle.h"
#include "screens/UIBase.h"

class UiButton;
class UiText;

// Offered when the player dies with a revive left: a countdown on real time and a revive for a
// rewarded video. Declining, or letting the countdown run out, ends the run. The countdown holds
// while the video is on screen and goes on once it closes: a video closed early may still be
// rewarded late, and that reward revives only while the popup is still unanswered.
class UIDie : public UIBase {
public:
    static constexpr float STEP_SECONDS = 1.1f;

    UIDie();

    UiText* textCountDown = nullptr;
    int32_t CountDown = 9;
    int32_t countDown = 0;
    UiButton* buttonRivaAds = nullptr;
    UiButton* buttonClose = nullptr;

    void OnClickAds();
    void OnClicked();
    void OnCloseClicked();
    // The revive or the run's end was chosen; later presses and late rewards change nothing.
    bool Answered() const { return answered_; }

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    Routine CountDownRoutine();

    RoutineHandle countDownRoutine_;
    bool answered_ = false;
};
