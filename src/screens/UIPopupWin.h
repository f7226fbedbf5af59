#pragma once

#include <string_view>

#include "screens/ReplaySaveBlock.h"
#include "screens/UIResultPopup.h"

class DamageTopThree;
class GameObject;
class UiText;

// The result of every run: days survived, the character, kills, hero pieces won and the best record,
// with a rewarded video that doubles the hero pieces. Opening it deletes the saved run, so a finished
// run can no longer be continued; leaving it returns home.
class UIPopupWin : public UIResultPopup {
public:
    UiText* txtDays = nullptr;
    UiText* txtWithChar = nullptr;
    UiText* txtKillCount = nullptr;
    UiText* txtPieceCount = nullptr;
    UiText* txtBestDay = nullptr;
    GameObject* newRecord = nullptr;
    GameObject* bestDayPanel = nullptr;
    DamageTopThree* damageTop = nullptr;

    void OnClickAds() override;
    void DoubleReward() override;
    void TakeReward() override;

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    void BuildDamageTop();

    bool taken_ = false;
    ReplaySaveBlock replaySave_;
};
