/*
 * Supplies the frame that the result screens share: a card with a header ribbon, a block of rows,
 * a reward button and a leave button that appears late. A subclass calls BuildCard first, since
 * the rows and both buttons exist only afterwards, and then adds its rows with AddRow and
 * AddRowValue. On each opening it calls SetRewardOffered and StartLeaveDelay to put the buttons
 * back into their starting state. Presses go to OnClickAds and TakeReward, which the subclass
 * overrides.
 */
#include "screens/UIResultPopup.h"

#include <utility>

#include "core/Constant.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr float CARD_WIDTH = 600.0f;
constexpr float ROWS_WIDTH = 540.0f;
constexpr float ROW_HEIGHT = 90.0f;
constexpr float ROWS_PADDING = 10.0f;
constexpr float REWARD_HEIGHT = 100.0f;
constexpr float LEAVE_HEIGHT = 80.0f;
constexpr float GAP = 28.0f;

}  // namespace

// The back button is turned off, so the popup is left through its own buttons.
UIResultPopup::UIResultPopup() {
    IsGameplayUI = true;
    IsControllTimeScale = true;
    IsActiveBackButton = false;
}

// Stacks the parts from top to bottom and derives the card's height from them. With rowsTop 96 and
// 2 rows, the rows take 2 * 90 + 20 = 200, the reward button starts at 96 + 200 + 28 = 324, the
// leave button at 324 + 100 + 28 = 452, and the height is 452 + 80 + 28 + 8 = 568.
GameObject& UIResultPopup::BuildCard(const CardLayout& layout) {
    UiCanvas& ui = canvas();
    ScreenStyle::Backdrop(ui, &gameObject());
    const float rowsHeight = static_cast<float>(layout.rowCount) * ROW_HEIGHT + 2.0f * ROWS_PADDING;
    const float rewardTop = layout.rowsTop + rowsHeight + GAP;
    const float leaveTop = rewardTop + REWARD_HEIGHT + GAP;
    const float height = leaveTop + LEAVE_HEIGHT + GAP + 8.0f;
    // The card's upper edge as seen from the screen centre, -284 for a height of 568. Both buttons
    // are children of the popup, not of the card, so this converts their card offsets: the reward
    // button lands at -284 + 324 = 40.
    const float top = -height / 2.0f;
    GameObject& card = ScreenStyle::Panel(ui, &gameObject(), "card", {{0.5f, 0.5f}, {}, {CARD_WIDTH, height}},
                                          ScreenStyle::PANEL)
                           ->gameObject();
    // The negative offset lets the ribbon stick out 30 units above the card.
    UiImage* ribbon =
        ScreenStyle::Panel(ui, &card, "header", {{0.5f, 0.0f}, {0.0f, -30.0f}, {420.0f, 84.0f}, {0.5f, 0.0f}},
                           layout.headerColor);
    ScreenStyle::Label(ui, &ribbon->gameObject(), "txtHeader", layout.header, UiPlace::Fill(12.0f),
                       ScreenStyle::HEADING_SIZE + 4.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    rows_ =
        &ScreenStyle::Panel(ui, &card, "rows",
                            {{0.5f, 0.0f}, {0.0f, layout.rowsTop}, {ROWS_WIDTH, rowsHeight}, {0.5f, 0.0f}},
                            ScreenStyle::PANEL_DARK)
             ->gameObject();
    UiButton* reward =
        ScreenStyle::Button(ui, &gameObject(), "btnReward", "",
                            {{0.5f, 0.5f}, {0.0f, top + rewardTop}, {460.0f, REWARD_HEIGHT}, {0.5f, 0.0f}},
                            ScreenStyle::ADVERT, ScreenStyle::TITLE_SIZE);
    rewardLabel_ = ScreenStyle::ButtonLabel(*reward);
    rewardLabel_->SetText(layout.rewardLabel);
    ScreenStyle::Icon(ui, &reward->gameObject(), "icon", "icon_video",
                      {{0.0f, 0.5f}, {36.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.5f}});
    // The call is resolved when the button is pressed, so it reaches the subclass's override.
    reward->onClick().Connect([this] { OnClickAds(); });
    RewardButton = &reward->gameObject();
    reward_ = reward;
    noThanks =
        ScreenStyle::Button(ui, &gameObject(), "btnNoThanks", Helper::GetTranslation("result_no_thanks"),
                            {{0.5f, 0.5f}, {0.0f, top + leaveTop}, {320.0f, LEAVE_HEIGHT}, {0.5f, 0.0f}},
                            ScreenStyle::PANEL_LIGHT);
    txtNoThanks = ScreenStyle::ButtonLabel(*noThanks);
    // Collecting without an advert is the one choice that never leaves the game.
    noThanks->SetFocusDefault(true);
    noThanks->onClick().Connect([this] { TakeReward(); });
    return card;
}

// Places a row by its index, counted from 0: index 2 starts at 10 + 2 * 90 = 190. The index must
// stay below the rowCount given to BuildCard, or the row falls outside the panel sized for it. The
// value is added separately with AddRowValue.
GameObject& UIResultPopup::AddRow(int index, std::string name, const std::string& icon,
                                  const Color& iconColor, std::string_view label) {
    UiCanvas& ui = canvas();
    GameObject* row = ScreenStyle::Child(ui, rows_, std::move(name),
                                         {{0.0f, 0.0f},
                                          {0.0f, ROWS_PADDING + static_cast<float>(index) * ROW_HEIGHT},
                                          {ROWS_WIDTH, ROW_HEIGHT},
                                          {0.0f, 0.0f}});
    ScreenStyle::Icon(ui, row, "icon", icon, {{0.0f, 0.5f}, {24.0f, 0.0f}, {56.0f, 56.0f}, {0.0f, 0.5f}},
                      iconColor);
    ScreenStyle::Label(ui, row, "txtName", label,
                       {{0.0f, 0.5f}, {100.0f, 0.0f}, {220.0f, 50.0f}, {0.0f, 0.5f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Left, ScreenStyle::TEXT_DIM, false);
    return *row;
}

// Returns an empty label at the right edge for the subclass to fill on opening. The parent may
// also be a panel that fills a row, which allows the value to be hidden without hiding the row's
// name.
UiText* UIResultPopup::AddRowValue(GameObject& row, std::string name, const Color& color) {
    return ScreenStyle::Label(canvas(), &row, std::move(name), "",
                              {{1.0f, 0.5f}, {-24.0f, 0.0f}, {200.0f, 56.0f}, {1.0f, 0.5f}},
                              ScreenStyle::HEADING_SIZE, TextAlign::Right, color, true);
}

// Activates the button again because DoubleReward hides it. Without an offer it stays visible, but
// grey and unresponsive, so the layout has no hole.
void UIResultPopup::SetRewardOffered(bool offered) {
    RewardButton->SetActive(true);
    reward_->SetInteractable(offered);
    RewardButton->GetComponent<UiImage>()->SetColor(offered ? ScreenStyle::ADVERT : ScreenStyle::DISABLED);
}

// Restores the first caption, which DoubleReward replaces, and hides the button until the delay
// has passed. The previous routine is stopped first, as a timer left from an earlier opening could
// show the button too soon.
void UIResultPopup::StartLeaveDelay() {
    SetLeaveCaption(Helper::GetTranslation("result_no_thanks"));
    noThanks->gameObject().SetActive(false);
    StopRoutine(leaveDelay_);
    leaveDelay_ = StartRoutine(LeaveDelay());
}

void UIResultPopup::SetLeaveCaption(std::string_view caption) {
    txtNoThanks->SetText(caption);
}

// Real time: the popup stops game time.
Routine UIResultPopup::LeaveDelay() {
    co_await WaitReal(static_cast<float>(Constant::TIME_DELAY_NO_THANKS));
    noThanks->gameObject().SetActive(true);
}
