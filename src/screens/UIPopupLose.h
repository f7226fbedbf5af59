#pragma once

#include <cstdint>
#include <string_view>

#include "screens/UIResultPopup.h"

class UiText;

// A second result screen: kills and coins of the run with a coin multiplier for a rewarded video. The
// multiplied coins are counted up on screen only: the run's coins end with the run, and the profile
// keeps no coins to credit them to. No flow of the game opens it; UIManager::ShowPopupLose does.
class UIPopupLose : public UIResultPopup {
public:
    static constexpr float COUNT_UP_SECONDS = 2.0f;

    UiText* textKillCount = nullptr;
    UiText* textCoin = nullptr;
    UiText* textMultiple = nullptr;
    int32_t multiple = 2;
    int32_t currentCoin = 0;
    int32_t currentKill = 0;

    // The multiplier of a run that reached this day.
    static int32_t MultipleFor(int32_t wave);

    void OnClickAds() override;
    void DoubleReward() override;
    void TakeReward() override;

protected:
    void BuildUI() override;
    void InitUI() override;
};
