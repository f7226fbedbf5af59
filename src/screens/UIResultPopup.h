#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/RoutineHandle.h"
#include "screens/UIBase.h"

class GameObject;
class UiButton;
class UiText;

// What the result popups share: a card with a header ribbon and rows of numbers, a reward button for
// a rewarded video, and a leave button that appears only after a short real-time delay and reads
// "RETURN HOME" once the reward was taken. Both stop game time and ignore the back key, so the run
// can only be left through the leave button.
class UIResultPopup : public UIBase {
public:
    GameObject* RewardButton = nullptr;
    UiButton* noThanks = nullptr;
    UiText* txtNoThanks = nullptr;
    bool showAds = false;

    virtual void OnClickAds() = 0;
    virtual void DoubleReward() = 0;
    virtual void TakeReward() = 0;

protected:
    struct CardLayout {
        std::string_view header;
        Color headerColor;
        // Top of the rows panel inside the card, and how many rows it holds.
        float rowsTop = 0.0f;
        int rowCount = 0;
        std::string_view rewardLabel;
    };

    UIResultPopup();

    // The backdrop, the card ("card"), its rows panel ("card/rows") and the two buttons, which sit on
    // the screen itself as "btnReward" and "btnNoThanks".
    GameObject& BuildCard(const CardLayout& layout);
    // A row of the rows panel with its icon and name; the caller adds the value.
    GameObject& AddRow(int index, std::string name, const std::string& icon, const Color& iconColor,
                       std::string_view label);
    UiText* AddRowValue(GameObject& row, std::string name, const Color& color);
    UiText* rewardLabel() const { return rewardLabel_; }
    // Shows the reward button, greyed out and refusing presses when there is nothing to reward.
    void SetRewardOffered(bool offered);

    // Caption "NO THANKS", button hidden until the delay has passed.
    void StartLeaveDelay();
    void SetLeaveCaption(std::string_view caption);

private:
    Routine LeaveDelay();

    GameObject* rows_ = nullptr;
    UiButton* reward_ = nullptr;
    UiText* rewardLabel_ = nullptr;
    RoutineHandle leaveDelay_;
};
