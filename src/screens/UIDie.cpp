/*
 * Builds the popup for a dead player and settles its one question: revive, or end the run. Each
 * showing clears answered_ and restarts the countdown routine. Three paths then compete: the
 * reward of a video, the decline button and the countdown reaching its end. The first to set
 * answered_ wins and hides the popup; the others find the flag set and return.
 */
#include "screens/UIDie.h"

#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/RewardedAdvert.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {
// Offsets on the card count down from its top edge, which lies at -345 because the card is
// centred. The revive button therefore starts 105 below the screen's centre (450 - 345) and the
// decline button 231 below it (576 - 345), ending 30 above the card's lower edge.
constexpr float CARD_HEIGHT = 690.0f;
// The card's top edge from the screen's centre.
constexpr float CARD_TOP = -CARD_HEIGHT / 2.0f;
}  // namespace

UIDie::UIDie() {
    IsGameplayUI = true;
    IsControllTimeScale = true;
    // Closing by back would leave the player dead with no way on: only the two buttons answer.
    IsActiveBackButton = false;
}

void UIDie::BuildUI() {
    UiCanvas& ui = canvas();
    ScreenStyle::Backdrop(ui, &gameObject());
    GameObject* card = &ScreenStyle::Panel(ui, &gameObject(), "card",
                                           {{0.5f, 0.5f}, {}, {560.0f, CARD_HEIGHT}}, ScreenStyle::PANEL)
                            ->gameObject();
    ScreenStyle::Label(ui, card, "txtTitle", Helper::GetTranslation("die_title"),
                       {{0.5f, 0.0f}, {0.0f, 40.0f}, {480.0f, 64.0f}, {0.5f, 0.0f}}, ScreenStyle::TITLE_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT, true);
    // A disc of 200 with a darker one of 172 centred on it leaves a rim 14 wide, which reads as a
    // ring.
    UiImage* ring = ScreenStyle::Icon(ui, card, "countDownRing", std::string(ScreenStyle::CIRCLE_SPRITE),
                                      {{0.5f, 0.0f}, {0.0f, 128.0f}, {200.0f, 200.0f}, {0.5f, 0.0f}},
                                      ScreenStyle::NEGATIVE);
    ScreenStyle::Icon(ui, &ring->gameObject(), "inner", std::string(ScreenStyle::CIRCLE_SPRITE),
                      {{0.5f, 0.5f}, {}, {172.0f, 172.0f}}, ScreenStyle::PANEL_DARK);
    textCountDown =
        ScreenStyle::Label(ui, &ring->gameObject(), "textCountDown", "", {{0.5f, 0.5f}, {}, {150.0f, 130.0f}},
                           110.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(ui, card, "txtOffer", Helper::GetTranslation("die_offer"),
                       {{0.5f, 0.0f}, {0.0f, 350.0f}, {460.0f, 72.0f}, {0.5f, 0.0f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    // The buttons sit on the screen itself, over the card, so their paths stay short.
    buttonRivaAds =
        ScreenStyle::Button(ui, &gameObject(), "btnRevive", Helper::GetTranslation("die_revive"),
                            {{0.5f, 0.5f}, {0.0f, CARD_TOP + 450.0f}, {440.0f, 104.0f}, {0.5f, 0.0f}},
                            ScreenStyle::ADVERT, ScreenStyle::HEADING_SIZE);
    ScreenStyle::Icon(ui, &buttonRivaAds->gameObject(), "icon", "icon_video",
                      {{0.0f, 0.5f}, {36.0f, 0.0f}, {56.0f, 56.0f}, {0.0f, 0.5f}});
    buttonRivaAds->onClick().Connect([this] { OnClickAds(); });
    buttonClose = ScreenStyle::Button(
        ui, &gameObject(), "btnClose", Helper::GetTranslation("die_decline"),
        {{0.5f, 0.5f}, {0.0f, CARD_TOP + 576.0f}, {300.0f, 84.0f}, {0.5f, 0.0f}}, ScreenStyle::PANEL_LIGHT);
    buttonClose->onClick().Connect([this] { OnCloseClicked(); });
}

void UIDie::InitUI() {
    answered_ = false;
    // A routine left from an earlier showing would count beside the new one and could end the run
    // too early.
    StopRoutine(countDownRoutine_);
    countDownRoutine_ = StartRoutine(CountDownRoutine());
}

// Real time: the game clock is stopped while the player lies dead.
Routine UIDie::CountDownRoutine() {
    countDown = CountDown;
    // With the default of 9 this shows 9 down to 1 for 1.1 seconds each, about 9.9 seconds in all;
    // zero is not shown. Time under a video comes on top.
    while (countDown > 0) {
        textCountDown->SetText(std::to_string(countDown));
        countDown -= 1;
        co_await WaitReal(STEP_SECONDS);
        while (RewardedAdvert::OnScreen()) co_await NextFrame();
    }
    OnCloseClicked();
}

void UIDie::OnClickAds() {
    // Asking for a video does not answer the popup: answered_ changes only when the reward calls
    // OnClicked, so a video without a reward leaves both buttons usable.
    if (answered_ || RewardedAdvert::OnScreen()) return;
    RewardedAdvert::Request([this] { OnClicked(); }, Constant::rewarded_video_Revive);
}

void UIDie::OnClicked() {
    if (answered_ || !IsShown()) return;
    // Set before Revival and Hide, so whatever those calls set off already finds the popup
    // answered.
    answered_ = true;
    if (Player* player = Player::Instance()) player->Revival();
    Hide();
}

void UIDie::OnCloseClicked() {
    if (answered_) return;
    answered_ = true;
    if (RunControl* run = RunControl::Instance()) run->EndGame();
    Hide();
}
