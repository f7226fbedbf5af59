/*
 * Presents the outcome of a run and lets the player double the hero pieces with a rewarded video.
 * BuildUI creates the card with three rows, the save block and the damage panel once, and InitUI
 * fills them from RunControl, StatsController and CharacterController. The video's callback
 * reaches DoubleReward, and the leave button reaches TakeReward, which returns home. The flags
 * showAds and taken_ make each of these two steps happen once per opening, and InitUI clears both.
 */
#include "screens/UIPopupWin.h"

#include <algorithm>
#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "screens/DamageTopThree.h"
#include "screens/RewardedAdvert.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

namespace {

// Leaves room for the two lines above the rows: the days take 80 to 144 and the character 146 to
// 190.
constexpr float ROWS_TOP = 212.0f;

std::string DaysText(int32_t days) {
    return Helper::FormatTranslation("result_days", std::to_string(days));
}

// Pieces won in the run, or 0 without a StatsController. The value is read again on opening, on
// doubling and on leaving rather than cached, so it has to stay the same while the popup is open.
int32_t RunPieces() {
    const StatsController* stats = StatsController::Instance();
    return stats != nullptr ? stats->lastPiece : 0;
}

}  // namespace

void UIPopupWin::BuildUI() {
    UiCanvas& ui = canvas();
    GameObject& card = BuildCard({Helper::GetTranslation("result_run_over"), ScreenStyle::ACCENT, ROWS_TOP, 3, Helper::FormatTranslation("common_times", "2")});
    txtDays = ScreenStyle::Label(
        ui, &card, "txtDays", "", {{0.5f, 0.0f}, {0.0f, 80.0f}, {540.0f, 64.0f}, {0.5f, 0.0f}},
        ScreenStyle::HEADING_SIZE + 4.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    txtWithChar = ScreenStyle::Label(ui, &card, "txtWithChar", "",
                                     {{0.5f, 0.0f}, {0.0f, 146.0f}, {540.0f, 44.0f}, {0.5f, 0.0f}},
                                     ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false);
    txtKillCount = AddRowValue(AddRow(0, "rowKills", "icon_skull", ScreenStyle::TEXT, Helper::GetTranslation("result_kills")),
                               "txtKillCount", ScreenStyle::TEXT);
    txtPieceCount = AddRowValue(AddRow(1, "rowPieces", "icon_hero_piece", ScreenStyle::COIN, Helper::GetTranslation("result_hero_pieces")),
                                "txtPieceCount", ScreenStyle::COIN);
    // The last row holds two alternatives in the same place, the best day and the new record
    // badge. InitUI activates exactly one of them.
    GameObject& best = AddRow(2, "rowBest", "icon_trophy", ScreenStyle::COIN, Helper::GetTranslation("result_best"));
    bestDayPanel = ScreenStyle::Child(ui, &best, "bestDayPanel", UiPlace::Fill());
    txtBestDay = AddRowValue(*bestDayPanel, "txtBestDay", ScreenStyle::TEXT);
    newRecord = &ScreenStyle::Panel(ui, &best, "newRecord",
                                    {{1.0f, 0.5f}, {-20.0f, 0.0f}, {230.0f, 58.0f}, {1.0f, 0.5f}},
                                    ScreenStyle::POSITIVE)
                     ->gameObject();
    ScreenStyle::Label(ui, newRecord, "txtNewRecord", Helper::GetTranslation("result_new_record"), UiPlace::Fill(8.0f),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    replaySave_.Build(ui, gameObject());
    BuildDamageTop();
}

// Below the card, at the screen's foot, so that the card keeps its own layout.
void UIPopupWin::BuildDamageTop() {
    // Anchored to the lower screen edge with its own lower edge as pivot, so it stays 20 units
    // above the foot whatever its height.
    damageTop = ScreenStyle::Panel(canvas(), &gameObject(), "DamageTop",
                                   {{0.5f, 1.0f}, {0.0f, -20.0f}, {DamageTopThree::WIDTH, DamageTopThree::HeightFor(DamageTopThree::SHOWN)}, {0.5f, 1.0f}},
                                   ScreenStyle::PANEL)
                    ->gameObject()
                    .AddComponent<DamageTopThree>();
    damageTop->Build(canvas());
}

// The best day is the record held before this run was banked: the run's own days are already in the
// profile by now, and comparing with them could never show a new record.
void UIPopupWin::InitUI() {
    taken_ = false;
    showAds = false;
    const StatsController* stats = StatsController::Instance();
    const RunControl* run = RunControl::Instance();
    // The day on which the run ended doesn't count as survived: wave 8 gives 7 days. The lower
    // bound turns the -1 of a missing run into 0.
    const int32_t days = std::max(0, (run != nullptr ? run->CurrentWave() : 0) - 1);
    txtDays->SetText(Helper::FormatTranslation("result_survived", std::to_string(days)));
    const CharacterController* characters = CharacterController::Instance();
    const std::string name =
        characters != nullptr ? Helper::GetTranslation(characters->CurrentConfig().charName) : std::string();
    txtWithChar->SetText(Helper::FormatTranslation("result_with", name));
    txtKillCount->SetText(std::to_string(run != nullptr ? run->CurrentKillCount() : 0));
    txtPieceCount->SetText(std::to_string(RunPieces()));
    SoundManager::Play(&SoundManager::winSfx);
    // Doubling nothing would cost the player a video for no reward.
    SetRewardOffered(RunPieces() > 0);
    StartLeaveDelay();
    const int32_t best = stats != nullptr ? stats->lastRecord : 0;
    txtBestDay->SetText(DaysText(best));
    // Only a strictly higher result is a record. With a best of 7, surviving 7 days shows the old
    // best and 8 days shows the badge. The two conditions are exact opposites and must be changed
    // together.
    newRecord->SetActive(best < days);
    bestDayPanel->SetActive(best >= days);
    damageTop->Refresh();
    replaySave_.Reset();
}

void UIPopupWin::OnClickAds() {
    // showAds turns true only when the reward is granted, so a video that ends without one leaves
    // the offer open for another try.
    if (showAds || RewardedAdvert::Playing()) return;
    RewardedAdvert::Request([this] { DoubleReward(); }, Constant::rewarded_video_EndGameCoin);
}

void UIPopupWin::DoubleReward() {
    if (showAds) return;
    showAds = true;
    // Adds the run's pieces a second time, on top of those already won. With RunPieces at 12,
    // another 12 are added and the row reads 24.
    if (Player* player = Player::Instance()) player->AddHeroPiece(RunPieces());
    txtPieceCount->SetText(std::to_string(2 * RunPieces()));
    RewardButton->SetActive(false);
    SetLeaveCaption(Helper::GetTranslation("result_return_home"));
}

void UIPopupWin::TakeReward() {
    // A repeated press would otherwise play the coin effect and call ReturnHome again.
    if (taken_) return;
    taken_ = true;
    UIManager* manager = UIManager::Instance();
    // The effect starts from the piece count, and a run without pieces leaves without it.
    if (RunPieces() > 0 && manager != nullptr) manager->PlayFxCoin(&txtPieceCount->rectTransform());
    if (RunControl* run = RunControl::Instance()) run->ReturnHome();
}
