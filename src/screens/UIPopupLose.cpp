/*
 * Shows the kills and coins of the current run and offers a rewarded video that multiplies the
 * coins. BuildUI creates the labels once through the base card, and InitUI fills them from
 * RunControl and picks the multiplier. A watched video leads from OnClickAds to DoubleReward,
 * which animates the coin label, and the leave button leads to TakeReward.
 */
#include "screens/UIPopupLose.h"

#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/TweenHandle.h"
#include "platform/UiText.h"
#include "screens/RewardedAdvert.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"
#include "services/SoundManager.h"

namespace {

constexpr float ROWS_TOP = 96.0f;

}  // namespace

// Steps down as the wave rises, each limit belonging to the next step: 179 gives 10, 180 gives 5,
// 300 gives 3 and 540 gives 2. The tests must stay in ascending order, as the first match wins.
int32_t UIPopupLose::MultipleFor(int32_t wave) {
    if (wave < 180) return 10;
    if (wave < 300) return 5;
    if (wave < 540) return 3;
    return 2;
}

void UIPopupLose::BuildUI() {
    // The reward caption stays empty here because the multiplier depends on the wave, which InitUI
    // reads.
    BuildCard({Helper::GetTranslation("result_game_over"), ScreenStyle::NEGATIVE, ROWS_TOP, 2, ""});
    textKillCount = AddRowValue(AddRow(0, "rowKills", "icon_skull", ScreenStyle::TEXT, Helper::GetTranslation("result_kills")),
                                "textKillCount", ScreenStyle::TEXT);
    textCoin = AddRowValue(AddRow(1, "rowCoins", "icon_coin", ScreenStyle::COIN, Helper::GetTranslation("result_coins")), "textCoin",
                           ScreenStyle::COIN);
    textMultiple = rewardLabel();
}

void UIPopupLose::InitUI() {
    const RunControl* run = RunControl::Instance();
    multiple = MultipleFor(run != nullptr ? run->CurrentWave() : 0);
    SoundManager::Play(&SoundManager::loseSfx);
    SetRewardOffered(true);
    StartLeaveDelay();
    currentCoin = run != nullptr ? run->CurrentCoinCount() : 0;
    currentKill = run != nullptr ? run->CurrentKillCount() : 0;
    textKillCount->SetText(std::to_string(currentKill));
    textCoin->SetText(std::to_string(currentCoin));
    textMultiple->SetText(Helper::FormatTranslation("common_times", std::to_string(multiple)));
    showAds = false;
}

void UIPopupLose::OnClickAds() {
    if (showAds || RewardedAdvert::Playing()) return;
    RewardedAdvert::Request([this] { DoubleReward(); }, Constant::rewarded_video_EndGameCoin);
}

// Real time, with the screen blocked until the count has finished.
void UIPopupLose::DoubleReward() {
    // Guards against a second grant; InitUI clears the flag again.
    if (showAds) return;
    showAds = true;
    RewardButton->SetActive(false);
    SoundManager::Play(&SoundManager::coinMultiSfx);
    blockPanel->SetActive(true);
    // With 150 coins and a multiple of 5 the label runs from 150 to 750. Only the text changes;
    // currentCoin keeps 150.
    engine()
        .scheduler()
        .TweenInt(currentCoin, currentCoin * multiple, COUNT_UP_SECONDS,
                  [this](int coins) { textCoin->SetText(std::to_string(coins)); })
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([this] { blockPanel->SetActive(false); });
    SetLeaveCaption(Helper::GetTranslation("result_return_home"));
}

void UIPopupLose::TakeReward() {
    if (RunControl* run = RunControl::Instance()) run->ReturnHome();
}
