/*
 * Builds the in-run display in code and keeps its figures in step with the run. BuildUI creates
 * the widgets and stores the pointers that the other methods write through, so it has to come
 * before InitUI and the event handlers. The handlers ignore their event's payload and read the
 * current state from RunControl, SkillController or EnemySpawner, which lets InitUI and
 * OnStartWave call them directly as a refresh. The boss-day warning and a boss stepping in share
 * one banner through ShowBanner, which keeps a single routine driving it. Hiding the screen drops
 * the boss subscription and puts the banner back to its invisible state.
 */
#include "screens/UIInGame.h"

#include <algorithm>
#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "enemies/Boss.h"
#include "enemies/EnemySpawner.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayout.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/TweenHandle.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/SkillController.h"
#include "screens/BossHpPanel.h"
#include "screens/CommonButton.h"
#include "screens/HudHpBar.h"
#include "screens/RunFeedback.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/DisplaySettings.h"
#include "services/Helper.h"
#include "services/SoundManager.h"

namespace {

constexpr float HUD_ALPHA = 0.72f;
constexpr float HP_BAR_MARGIN = 24.0f;
constexpr float BAR_WIDTH = 688.0f;
constexpr float TOP_BAR_HEIGHT = 120.0f;
constexpr float TOP_MARGIN = 16.0f;
constexpr float LEVEL_BAR_Y = 146.0f;
constexpr float LEVEL_BAR_HEIGHT = 48.0f;
// The level text ends at 16 + 92 = 108, so the track starts 8 further on. It ends at 116 + 556 =
// 672, which leaves the same 16 on the right of the 688-wide bar as the text has on its left.
constexpr float EXP_TRACK_X = 116.0f;
constexpr float EXP_TRACK_WIDTH = 556.0f;
constexpr float EXP_TRACK_HEIGHT = 22.0f;
constexpr float MARKER_SIZE = 44.0f;
constexpr float MARKER_SPACING = 8.0f;
// Level-up markers side by side across the bar's width: all of them are made with the bar, so a level-up
// in mid-fight only shows one.
constexpr int MARKERS_ON_BAR =
    static_cast<int>((BAR_WIDTH + MARKER_SPACING) / (MARKER_SIZE + MARKER_SPACING));
// Under the level-up markers, so neither covers the other.
constexpr float BOSS_PANEL_Y = LEVEL_BAR_Y + LEVEL_BAR_HEIGHT + MARKER_SPACING + MARKER_SIZE + MARKER_SPACING;
// Taken as a float so the height below is worked out without mixing in integers.
constexpr float BOSS_ROWS = static_cast<float>(BossHpPanel::MAX_ROWS);
// Rows have one gap fewer than their number: two rows take two heights and one spacing.
constexpr float BOSS_PANEL_HEIGHT =
    BOSS_ROWS * BossHpPanel::ROW_HEIGHT + (BOSS_ROWS - 1.0f) * BossHpPanel::ROW_SPACING;
// Below both boss rows, which it announces.
constexpr float BANNER_Y = BOSS_PANEL_Y + BOSS_PANEL_HEIGHT + 16.0f;
// Both the length of the show animation and the routine's first wait. They must stay equal, or the
// idle pulse would cut the entrance short or start late.
constexpr float BANNER_SHOW_SECONDS = 0.35f;
constexpr Color EXP_COLOR{0.30f, 0.78f, 1.0f, 1.0f};
constexpr Color BANNER_COLOR{0.62f, 0.10f, 0.12f, 0.94f};

// Argument order matters here: scale from and to, then alpha from and to, then the duration. The
// name is copied into the state, so the view passed in need not outlive the call.
UiAnimator::State BannerState(std::string_view name, float fromScale, float toScale, float fromAlpha,
                              float toAlpha, float duration, Ease ease, int loops = 1,
                              LoopType loopType = LoopType::Restart) {
    return {std::string(name), fromScale, toScale, fromAlpha, toAlpha, duration, ease, loops, loopType};
}

std::string DayText(int32_t day) {
    return Helper::FormatTranslation("hud_day", std::to_string(day));
}

}  // namespace

// Children are created from back to front: the white flash and the hurt glow first, the first-tap
// panel last so that it covers the rest and catches the tap. Moving a call changes what lies over
// what.
void UIInGame::BuildUI() {
    whiteBG = ScreenStyle::Child(canvas(), &gameObject(), "whiteBG", UiPlace::Fill())
                  ->AddComponent<UiImage>(Color::White().WithAlpha(0.0f));
    // The hurt glow lies under every widget of the HUD, so their texts stay readable through it.
    feedback = ScreenStyle::Child(canvas(), &gameObject(), "feedback", UiPlace::Fill())->AddComponent<RunFeedback>();
    feedback->Build(canvas(), scene());
    BuildTopBar();
    BuildLevelBar();
    BuildBossPanel();
    BuildBanner();
    // Hung on the screen's top right corner and not on the top bar. Its 88 units from y = 32 end
    // at 120, which centres it in the bar's span of 16 to 136; being created after the bar, it
    // lies over it.
    UiButton* pause = ScreenStyle::Button(canvas(), &gameObject(), "btnPause", "",
                                          {{1.0f, 0.0f}, {-28.0f, 32.0f}, {88.0f, 88.0f}, {1.0f, 0.0f}},
                                          ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Icon(canvas(), &pause->gameObject(), "icon", "icon_pause",
                      {{0.5f, 0.5f}, {}, {44.0f, 44.0f}});
    pause->onClick().Connect([this] { OnClickPause(); });
    BuildHpBar();
    // The move keys and the stick steer the character here; the pause action pauses.
    pause->SetNavigable(false);
    BuildFirstTapPanel();
}

// At the foot of the screen, clear of the top bars; under the first-tap panel.
void UIInGame::BuildHpBar() {
    // Anchor and pivot both sit on the bottom edge, and y grows downwards, so the negative margin
    // lifts the bar off the screen's foot.
    hpBar = ScreenStyle::Child(canvas(), &gameObject(), "hpBar",
                               {{0.5f, 1.0f}, {0.0f, -HP_BAR_MARGIN}, {HudHpBar::WIDTH, HudHpBar::HEIGHT}, {0.5f, 1.0f}})
                ->AddComponent<HudHpBar>();
    hpBar->Build(canvas());
}

// The columns are fixed offsets that must not run into each other: coins end at 80 + 160 = 240,
// the centred countdown spans 264 to 424, and the kills run from 436 to 580. Widening one of them
// means shifting its neighbours.
void UIInGame::BuildTopBar() {
    UiCanvas& ui = canvas();
    GameObject* bar =
        &ScreenStyle::Panel(ui, &gameObject(), "topBar",
                            {{0.5f, 0.0f}, {0.0f, TOP_MARGIN}, {BAR_WIDTH, TOP_BAR_HEIGHT}, {0.5f, 0.0f}},
                            ScreenStyle::PANEL_DARK.WithAlpha(HUD_ALPHA))
             ->gameObject();
    ScreenStyle::Icon(ui, bar, "iconCoin", "icon_coin",
                      {{0.0f, 0.5f}, {22.0f, 0.0f}, {48.0f, 48.0f}, {0.0f, 0.5f}}, ScreenStyle::COIN);
    textCoin = ScreenStyle::Label(ui, bar, "textCoin", "0",
                                  {{0.0f, 0.5f}, {80.0f, 0.0f}, {160.0f, 56.0f}, {0.0f, 0.5f}},
                                  ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::COIN, true);
    txtDays = ScreenStyle::Label(
        ui, bar, "txtDays", DayText(1), {{0.5f, 0.0f}, {0.0f, 8.0f}, {200.0f, 32.0f}, {0.5f, 0.0f}},
        ScreenStyle::SMALL_SIZE + 4.0f, TextAlign::Center, ScreenStyle::TEXT_DIM, true);
    textCount = ScreenStyle::Label(ui, bar, "textCount", "0",
                                   {{0.5f, 0.0f}, {0.0f, 38.0f}, {160.0f, 76.0f}, {0.5f, 0.0f}}, 64.0f,
                                   TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Icon(ui, bar, "iconKill", "icon_skull",
                      {{0.0f, 0.5f}, {436.0f, 0.0f}, {40.0f, 40.0f}, {0.0f, 0.5f}}, ScreenStyle::TEXT);
    textKill = ScreenStyle::Label(ui, bar, "textKill", "0",
                                  {{0.0f, 0.5f}, {484.0f, 0.0f}, {96.0f, 52.0f}, {0.0f, 0.5f}}, 32.0f,
                                  TextAlign::Left, ScreenStyle::TEXT, true);
}

void UIInGame::BuildLevelBar() {
    UiCanvas& ui = canvas();
    GameObject* bar =
        &ScreenStyle::Panel(ui, &gameObject(), "levelBar",
                            {{0.5f, 0.0f}, {0.0f, LEVEL_BAR_Y}, {BAR_WIDTH, LEVEL_BAR_HEIGHT}, {0.5f, 0.0f}},
                            ScreenStyle::PANEL_DARK.WithAlpha(HUD_ALPHA))
             ->gameObject();
    textLevel = ScreenStyle::Label(ui, bar, "textLevel", Helper::FormatTranslation("hud_level", "1"),
                                   {{0.0f, 0.5f}, {16.0f, 0.0f}, {92.0f, 40.0f}, {0.0f, 0.5f}},
                                   ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::ACCENT, true);
    const UiPlace track{{0.0f, 0.5f}, {EXP_TRACK_X, 0.0f}, {EXP_TRACK_WIDTH, EXP_TRACK_HEIGHT}, {0.0f, 0.5f}};
    GameObject* back =
        &ScreenStyle::Panel(ui, bar, "expTrack", track, ScreenStyle::Darker(ScreenStyle::PANEL_LIGHT))
             ->gameObject();
    // The pivot is on the left edge, so when OnEnemyKill scales the fill in x it shrinks towards
    // the left and not towards the middle.
    const UiPlace fill{{0.0f, 0.5f}, {}, {EXP_TRACK_WIDTH, EXP_TRACK_HEIGHT}, {0.0f, 0.5f}};
    expBar =
        ScreenStyle::Panel(ui, back, "expBar", fill, EXP_COLOR)->gameObject().GetComponent<RectTransform>();
    // Covers the whole track and comes after the fill, so a flash lights the empty part as well.
    expBarFlash =
        ScreenStyle::Panel(ui, back, "expBarFlash", UiPlace::Fill(), Color::White().WithAlpha(0.0f));
    // Must be set before the loop below, since AddLevelUpIcon parents its markers to it.
    levelUpParent = ScreenStyle::Child(ui, &gameObject(), "levelUpParent",
                                       {{0.0f, 0.0f},
                                        {TOP_MARGIN, LEVEL_BAR_Y + LEVEL_BAR_HEIGHT + 8.0f},
                                        {BAR_WIDTH, MARKER_SIZE},
                                        {0.0f, 0.0f}});
    levelUpParent->AddComponent<HorizontalLayout>()->SetSpacing(MARKER_SPACING);
    // With the present sizes this makes 13 markers: (688 + 8) / (44 + 8) is 13.38, rounded down.
    // They take 13 * 44 + 12 * 8 = 668 of the 688 units, and a fourteenth would need 720.
    for (int i = 0; i < MARKERS_ON_BAR; ++i) AddLevelUpIcon()->SetActive(false);
}

// Adds one marker at the end of the row and returns it still active, so the caller decides whether
// it shows. The name uses the list's size before the push, giving "levelUp0" for the first. The
// order of the list is the order in which OnLevelUp lights the markers.
GameObject* UIInGame::AddLevelUpIcon() {
    const std::string name = "levelUp" + std::to_string(lstLevelUpIcon.size());
    UiImage* marker = ScreenStyle::Icon(
        canvas(), levelUpParent, name, std::string(ScreenStyle::CIRCLE_SPRITE),
        {{0.0f, 0.0f}, {}, {MARKER_SIZE, MARKER_SIZE}, {0.0f, 0.0f}}, ScreenStyle::POSITIVE);
    ScreenStyle::Icon(canvas(), &marker->gameObject(), "icon", "icon_level_up",
                      {{0.5f, 0.5f}, {}, {28.0f, 28.0f}});
    lstLevelUpIcon.push_back(&marker->gameObject());
    return &marker->gameObject();
}

void UIInGame::BuildBossPanel() {
    GameObject* panel = ScreenStyle::Child(
        canvas(), &gameObject(), "bossHpPanel",
        {{0.5f, 0.0f}, {0.0f, BOSS_PANEL_Y}, {BAR_WIDTH, BOSS_PANEL_HEIGHT}, {0.5f, 0.0f}});
    bossHpPanel = panel->AddComponent<BossHpPanel>();
    bossHpPanel->Build(canvas(), BAR_WIDTH, ScreenStyle::PANEL_DARK.WithAlpha(HUD_ALPHA));
}

void UIInGame::BuildBanner() {
    UiCanvas& ui = canvas();
    GameObject* banner =
        &ScreenStyle::Panel(ui, &gameObject(), "warningBanner",
                            {{0.5f, 0.0f}, {0.0f, BANNER_Y}, {560.0f, 132.0f}, {0.5f, 0.0f}}, BANNER_COLOR)
             ->gameObject();
    ScreenStyle::Icon(ui, banner, "icon", "icon_warning",
                      {{0.0f, 0.5f}, {28.0f, 0.0f}, {76.0f, 76.0f}, {0.0f, 0.5f}}, ScreenStyle::COIN);
    txtWarningTitle = ScreenStyle::Label(
        ui, banner, "title", Helper::GetTranslation("hud_warning"), {{0.0f, 0.0f}, {120.0f, 14.0f}, {410.0f, 60.0f}, {0.0f, 0.0f}},
        ScreenStyle::TITLE_SIZE - 4.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    txtWarning = ScreenStyle::Label(ui, banner, "text", Helper::GetTranslation("hud_warning_boss"),
                                    {{0.0f, 0.0f}, {120.0f, 80.0f}, {410.0f, 36.0f}, {0.0f, 0.0f}},
                                    ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, false);
    skeletonGraphic = banner->AddComponent<UiAnimator>();
    // The resting state: alpha 0 throughout, so the banner is invisible while its object stays
    // active. ResetBanner relies on this.
    skeletonGraphic->SetState(BannerState(animIdle, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, Ease::Linear));
    skeletonGraphic->SetState(
        BannerState(animShow, 1.5f, 1.0f, 0.0f, 1.0f, BANNER_SHOW_SECONDS, Ease::OutBack));
    // Starts at scale 1.0 and full alpha, exactly where the show state ends, so the change from
    // one to the other has no jump.
    skeletonGraphic->SetState(
        BannerState(animIdleShow, 1.0f, 1.06f, 1.0f, 1.0f, 0.5f, Ease::InOutSine, -1, LoopType::Yoyo));
    skeletonGraphic->SetState(BannerState(animHide, 1.0f, 0.85f, 1.0f, 0.0f, 0.3f, Ease::InQuad));
    skeletonGraphic->Play(animIdle);
}

void UIInGame::BuildFirstTapPanel() {
    UiCanvas& ui = canvas();
    firstTapPanel = ScreenStyle::Child(ui, &gameObject(), "firstTapPanel", UiPlace::Fill());
    firstTapPanel->AddComponent<UiImage>(ScreenStyle::BACKDROP.WithAlpha(0.35f));
    // The tap only asks RunControl to start the wave. The panel's visibility is set from the flag
    // passed to OnStartWave.
    firstTapPanel->AddComponent<UiButton>()->onClick().Connect([this] { OnFirstTap(); });
    firstTapPanel->AddComponent<CommonButton>();
    UiText* tap = ScreenStyle::Label(ui, firstTapPanel, "txtTap", Helper::GetTranslation("hud_first_tap"),
                                     {{0.5f, 0.5f}, {0.0f, 160.0f}, {560.0f, 80.0f}}, ScreenStyle::TITLE_SIZE,
                                     TextAlign::Center, ScreenStyle::TEXT, true);
    tap->gameObject().AddComponent<UiAnimator>()->Play("Idle");
    ScreenStyle::Label(ui, firstTapPanel, "txtHint", Helper::GetTranslation("hud_first_tap_hint"),
                       {{0.5f, 0.5f}, {0.0f, 230.0f}, {560.0f, 40.0f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT_DIM, false);
    firstTapPanel->SetActive(false);
}

// Subscribes first and then calls each handler once, because the events report changes and the
// texts would otherwise keep old values until the next one.
void UIInGame::InitUI() {
    Listen(Constant::ON_COINS_CHANGE_IN_GAME, [this](const EventPayload&) { OnCoinChange(); });
    Listen(Constant::GAME_TICK_EVENT, [this](const EventPayload&) { OnTick(); });
    Listen(Constant::ON_ENEMY_DIE, [this](const EventPayload&) { OnEnemyKill(); });
    Listen(Constant::ON_LEVEL_UP, [this](const EventPayload&) { OnLevelUp(); });
    OnCoinChange();
    OnTick();
    OnEnemyKill();
    OnLevelUp();
    txtDays->SetText(DayText(1));
    ResetBanner();
    bossHpPanel->Clear();
    // Dropped before the spawner is looked up, so a second InitUI cannot leave an older
    // subscription behind, even when there is no spawner to connect to.
    bossEnter_.Dispose();
    if (EnemySpawner* spawner = EnemySpawner::Instance())
        bossEnter_ = spawner->OnBossEnter.ConnectDisposable([this](Boss*) { OnBossEnter(); });
    Flash(*whiteBG, WHITE_BG_ALPHA, WHITE_BG_SECONDS);
    const RunControl* run = RunControl::Instance();
    // Without a run the day counts as 0, which fails the test below and gives no warning.
    const int32_t day = run != nullptr ? run->CurrentWave() : 0;
    // With both constants at 5 this warns on days 10, 15, 20 and so on. Day 5 is divisible by 5
    // but is not greater than 5, so it is left out.
    if (day > WARNING_AFTER_DAY && day % WARNING_EVERY == 0) Warning(WARNING_SECONDS);
}

void UIInGame::OnStartWave(bool firstTime) {
    firstTapPanel->SetActive(firstTime);
    // All markers go out before OnLevelUp below lights those still pending. OnLevelUp itself only
    // switches markers on, so without this step the previous day's would stay.
    for (GameObject* marker : lstLevelUpIcon) marker->SetActive(false);
    OnCoinChange();
    OnTick();
    OnEnemyKill();
    OnLevelUp();
    // Before the first tap of a first-launch run no day has started yet; it is day 1 that waits.
    const RunControl* run = RunControl::Instance();
    const int32_t day = std::max(1, run != nullptr ? run->CurrentWave() : 0);
    txtDays->SetText(DayText(day));
}

void UIInGame::OnCoinChange() {
    const RunControl* run = RunControl::Instance();
    textCoin->SetText(std::to_string(run != nullptr ? run->CurrentCoinCount() : 0));
}

// The cast drops the fraction: 12.9 seconds left reads 12, and the whole last second reads 0.
void UIInGame::OnTick() {
    const RunControl* run = RunControl::Instance();
    textCount->SetText(std::to_string(run != nullptr ? static_cast<int32_t>(run->TimeLeft()) : 0));
}

// Refreshes the kill count and the experience bar together. OnLevelUp does not touch the bar, so
// its fill follows at the next call of this method.
void UIInGame::OnEnemyKill() {
    const RunControl* run = RunControl::Instance();
    textKill->SetText(std::to_string(run != nullptr ? run->CurrentKillCount() : 0));
    const SkillController* skills = SkillController::Instance();
    float fraction = 0.0f;
    // Keeps the division away from a zero requirement; without skills or a next level the bar
    // stays empty.
    if (skills != nullptr && skills->NextLevelExp() > 0.0f)
        fraction = skills->CurrentExp() / skills->NextLevelExp();
    // Experience past the next level waits for the next gain, so the bar may be asked to overfill.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The fraction is the share of the track's width: 30 of 40 experience gives 0.75, so 417 of
    // 556 units are filled.
    expBar->transform().SetLocalScale({fraction, 1.0f, 1.0f});
    Flash(*expBarFlash, EXP_FLASH_ALPHA, EXP_FLASH_SECONDS);
}

// Lights one marker for each pending upgrade, counted from the first, so calling it again with the
// same list changes nothing. With 15 pending and 13 markers, all 13 are lit.
void UIInGame::OnLevelUp() {
    const SkillController* skills = SkillController::Instance();
    const size_t pending = skills != nullptr ? skills->LstPendingUpgrade().size() : 0;
    // Level-ups beyond the bar's room wait for the day's end without a marker of their own.
    for (size_t i = 0; i < pending && i < lstLevelUpIcon.size(); ++i) lstLevelUpIcon[i]->SetActive(true);
    textLevel->SetText(
        Helper::FormatTranslation("hud_level", std::to_string(skills != nullptr ? skills->CurrentLevel() : 0)));
}

void UIInGame::OnFirstTap() {
    if (RunControl* run = RunControl::Instance()) run->StartWave();
}

void UIInGame::OnClickPause() {
    PauseGame();
}

void UIInGame::PauseGame() {
    const RunControl* run = RunControl::Instance();
    UIManager* manager = UIManager::Instance();
    if (run == nullptr || manager == nullptr) return;
    // Like the back key: dead, between days or under another run screen there is nothing to pause.
    if (run->State != GameState::Gameplay || !manager->currentGameUI().empty()) return;
    manager->PauseGame();
}

// Rebuilds the text from the spawner's whole active list and not just from the boss that triggered
// the call. It plays no sound of its own, unlike Warning.
void UIInGame::OnBossEnter() {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    if (spawner == nullptr) return;
    // Names are folded in pairs. One boss gives its own name, a second is joined to it through
    // "hud_boss_and", and a third would be joined to that result in the same way.
    bossNames_.clear();
    for (const Boss* boss : spawner->listActiveBoss) {
        const std::string name = Helper::GetTranslation(boss->bossName);
        if (bossNames_.empty()) {
            bossNames_ = name;
            continue;
        }
        // The first view points into bossNames_, so the string must stay untouched until the
        // formatting call has read it.
        const FormatArg names[] = {std::string_view(bossNames_), std::string_view(name)};
        bossNames_ = Helper::FormatTranslation("hud_boss_and", names);
    }
    ShowBanner(Helper::GetTranslation("hud_boss"), bossNames_, BOSS_WARNING_SECONDS);
}

void UIInGame::Warning(float timer) {
    SoundManager::Play(&SoundManager::warningSfx);
    ShowBanner(Helper::GetTranslation("hud_warning"), Helper::GetTranslation("hud_warning_boss"), timer);
}

// A banner still showing keeps its remaining time when a shorter one takes its place, so a boss
// stepping in during the boss day's warning never cuts the warning short.
void UIInGame::ShowBanner(std::string_view title, std::string_view text, float timer) {
    txtWarningTitle->SetText(title);
    txtWarning->SetText(text);
    const double now = Time::time();
    // Timer is counted from now. A 5 second warning with a 2 second boss banner arriving after 1
    // second keeps its remaining 4; arriving after 4 seconds, the new 2 win over the remaining 1.
    // During the hide phase the difference is negative, so the new timer is used.
    if (IsWarningRunning()) timer = std::max(timer, static_cast<float>(bannerHideAt_ - now));
    bannerHideAt_ = now + timer;
    // The old routine is stopped first, or its later steps would hide the new banner too early.
    StopRoutine(warningRoutine_);
    warningRoutine_ = StartRoutine(WarningRoutine(timer));
    // Stays set after the routine has ended; AfterHideAction is what clears it.
    warningStarted_ = true;
}

// Also true during the last WARNING_HIDE_SECONDS, when the banner is already fading out, because
// the routine is still waiting then.
bool UIInGame::IsWarningRunning() const {
    return engine().scheduler().IsRunning(warningRoutine_);
}

// Waits on game time, so the banner freezes with the game while it is paused.
Routine UIInGame::WarningRoutine(float timer) {
    skeletonGraphic->Play(animShow);
    co_await Wait(BANNER_SHOW_SECONDS);
    skeletonGraphic->Play(animIdleShow);
    // The entrance counts towards the timer, so hiding starts at the moment stored in
    // bannerHideAt_: 0.35 + 4.65 = 5 seconds for a boss day. The lower limit of 0 covers timers
    // shorter than the entrance.
    co_await Wait(std::max(0.0f, timer - BANNER_SHOW_SECONDS));
    skeletonGraphic->Play(animHide);
    // Longer than the hide animation's 0.3 seconds, so the fade is complete before the resting
    // state takes over.
    co_await Wait(WARNING_HIDE_SECONDS);
    skeletonGraphic->Play(animIdle);
}

// The boss rows are cleared on every hide, but the banner only if one was started since the last
// time. Stopping the routine comes before the reset, so it cannot play another state afterwards.
void UIInGame::AfterHideAction() {
    bossHpPanel->Clear();
    if (!warningStarted_) return;
    warningStarted_ = false;
    StopRoutine(warningRoutine_);
    ResetBanner();
}

// Like the bus listeners, the boss subscription lasts until the screen is hidden.
void UIInGame::OnDisable() {
    UIBase::OnDisable();
    bossEnter_.Dispose();
}

void UIInGame::ResetBanner() {
    skeletonGraphic->Play(animIdle);
}

// Jumps to the given alpha and fades to 0. The running fade is killed first, since kills can come
// faster than the 0.2 second flash and two tweens would then pull at the same alpha.
// DisplaySettings has the last word on the strength.
void UIInGame::Flash(UiImage& image, float alpha, float seconds) {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(&image);
    image.SetColor(Color::White().WithAlpha(DisplaySettings::FlashAlpha(alpha)));
    scheduler.TweenAlpha(image, 0.0f, seconds).SetLink(image.gameObject());
}
