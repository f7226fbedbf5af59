#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "bridge/SDKZPManager.h"
#include "game/GameManager.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "screens/TutorialController.h"
#include "screens/UIBase.h"
#include "screens/UIEndDay.h"
#include "screens/UIManager.h"
#include "stats/StatsController.h"

namespace {
// Every popup the game can put over the home screen or a run, with the taps that answer it.
constexpr AutoplayBot::PopupTap POPUP_TAPS[] = {
    // A tutorial hint lies above every screen and is answered by a tap anywhere on it.
    {"PopupTut", "PopupTut/Black"},
    // The request to rate the game covers the home screen after a long run; a player waves it away.
    {"PopupRate", "PopupRate/btnClose"},
    {"PopupNoInternet", "PopupNoInternet/btnClose"},
    // Saved data kept aside at start-up is told on the home screen; a player reads it and goes on.
    {"PopupDataKeptAside", "PopupDataKeptAside/btnClose"},
    {"PopupMoreGames", "PopupMoreGames/btnClose"},
    {"UIPopupOpenChest", "UIPopupOpenChest/panel/btnOpen"},
    {"UIPopupOpenChest", "UIPopupOpenChest/btnClose"},
    // The day's gift is collected from the one card that can be pressed, then the calendar closed.
    {"PopupDailyLogin", "PopupDailyLogin/Day1"},
    {"PopupDailyLogin", "PopupDailyLogin/Day2"},
    {"PopupDailyLogin", "PopupDailyLogin/Day3"},
    {"PopupDailyLogin", "PopupDailyLogin/Day4"},
    {"PopupDailyLogin", "PopupDailyLogin/Day5"},
    {"PopupDailyLogin", "PopupDailyLogin/Day6"},
    {"PopupDailyLogin", "PopupDailyLogin/Day7"},
    {"PopupDailyLogin", "PopupDailyLogin/btnClose"},
    // A free spin is taken; while the wheel turns nothing can be pressed, and then it is closed.
    {"PopupLuckyWheel", "PopupLuckyWheel/btnFree"},
    {"PopupLuckyWheel", "PopupLuckyWheel/btnClose"},
};
}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, Settings settings, RunEnded onRunEnded)
    : engine_(engine),
      presser_(engine.scene()),
      arena_(engine),
      settings_(settings),
      onRunEnded_(std::move(onRunEnded)) {}

void AutoplayBot::BeforeFrame() {
    GameManager* run = GameManager::Instance();
    Player* player = Player::Instance();
    if (finished_ || stuck_ || run == nullptr || player == nullptr || UIManager::Instance() == nullptr) return;
    WatchRun(*run);
    if (drag_) {
        StepDrag();
        return;
    }
    bool playing = run->State == GameState::Gameplay && player->IsAlive() &&
                   !Shown(UIManager::Instance()->uIPauseInGame) && !PopupShown();
    if (playing && !givingUp_) {
        ReportDayStart();
        givingUp_ = settings_.dayLimit > 0 && StatsController::Instance()->CurrentWave() > settings_.dayLimit;
        if (!givingUp_) {
            arena_.Steer();
            return;
        }
    }
    arena_.ReleaseStick();
    unchangedSeconds_ += Time::unscaledDeltaTime();
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    const bool pressed = Press();
    waitFrames_ = pressed ? READ_FRAMES : GLANCE_FRAMES;
    // A long shopping spree taps for minutes on one screen; only a bot with nothing to tap is stuck.
    if (pressed) unchangedSeconds_ = 0.0f;
    WatchForStall();
}

// Looked at between taps only: scanning the scene every frame of a run would slow the fight.
void AutoplayBot::WatchForStall() {
    UIManager::ShownScreens(engine_.scene(), shownScreens_);
    if (shownScreens_ != lastScreens_) {
        std::swap(shownScreens_, lastScreens_);
        unchangedSeconds_ = 0.0f;
        return;
    }
    if (unchangedSeconds_ < STUCK_SECONDS) return;
    stuck_ = true;
    ReportStall();
}

void AutoplayBot::ReportStall() const {
    std::fprintf(stderr, "autoplay: stuck for %.0f s, nothing to tap on the shown screens:", STUCK_SECONDS);
    for (const UIBase* screen : lastScreens_) std::fprintf(stderr, " %s", screen->gameObject().name().c_str());
    std::fprintf(stderr, "\n");
}

// A run has begun once the game leaves the home screen, and ends when its result is booked.
void AutoplayBot::WatchRun(GameManager& run) {
    if (!inRun_ && !run.RunEnded() && run.State != GameState::MainUi) inRun_ = true;
    if (!inRun_ || !run.RunEnded()) return;
    inRun_ = false;
    ++runsEnded_;
    const TutorialController* tutorial = TutorialController::Instance();
    Outcome outcome = givingUp_ ? Outcome::DayLimit : Outcome::Died;
    if (tutorial != nullptr && tutorial->IsRunning()) outcome = Outcome::Tutorial;
    givingUp_ = false;
    reportedDay_ = 0;
    if (onRunEnded_) onRunEnded_(outcome);
}

void AutoplayBot::ReportDayStart() {
    StatsController* stats = StatsController::Instance();
    int day = stats->CurrentWave();
    if (day == reportedDay_) return;
    reportedDay_ = day;
    inShop_ = false;
    arena_.StartDay();
    Player* player = Player::Instance();
    std::printf("day %d start coins=%d hp=%d/%d level=%d kills=%d\n", day, stats->CurrentCoin(),
                static_cast<int>(std::ceil(player->CurrentHp())),
                static_cast<int>(std::ceil(player->MaxHp())), SkillController::Instance()->CurrentLevel(),
                stats->CurrentKill());
    std::fflush(stdout);
}

bool AutoplayBot::Shown(const UIBase* screen) {
    return screen != nullptr && screen->IsShown() && !screen->IsClosing();
}

// One tap on whatever the screen in front asks for, the top-most first.
bool AutoplayBot::Press() {
    const UIManager& ui = *UIManager::Instance();
    if (Advert()) return true;
    if (presser_.Tap("GdprPopup/btnAccept")) return true;
    if (PopupShown()) return AnswerPopup();
    if (Shown(ui.uIDie)) return presser_.Tap("UIDie/btnRevive");
    if (Shown(ui.uIPopupWin))
        return presser_.Tap("UIPopupWin/btnReward") || presser_.Tap("UIPopupWin/btnNoThanks");
    if (Shown(ui.uIPauseInGame)) {
        if (!givingUp_) return presser_.Tap("UIPauseInGame/btnContinue");
        return presser_.Tap("UIPauseInGame/PopupConfirm/panel/btnQuit") ||
               presser_.Tap("UIPauseInGame/btnGiveUp");
    }
    if (presser_.Tap("UIInGame/firstTapPanel")) return true;
    if (Shown(ui.uiEndDay)) return EndOfDay();
    if (givingUp_) return presser_.Tap("UIInGame/btnPause");
    if (Shown(ui.uiHome)) return Home();
    return false;
}

bool AutoplayBot::PopupShown() {
    for (const PopupTap& row : POPUP_TAPS) {
        if (presser_.CenterOf(row.screen)) return true;
    }
    return false;
}

bool AutoplayBot::AnswerPopup() {
    for (const PopupTap& row : POPUP_TAPS) {
        if (presser_.CenterOf(row.screen) && presser_.Tap(row.widget)) return true;
    }
    return false;
}

// A rewarded video pays only when watched to its end; any advert is closed as soon as it may be.
bool AutoplayBot::Advert() {
    SDKZPManager* sdk = SDKZPManager::Instance();
    if (sdk == nullptr || !sdk->network().IsShowing()) return false;
    const AdNetwork& network = sdk->network();
    if (!network.playedToEnd() && network.showLength() > 0.0f) return false;
    return presser_.Tap("AdvertPanel/btnClose");
}

bool AutoplayBot::EndOfDay() {
    auto* screen = dynamic_cast<UIEndDay*>(UIManager::Instance()->uiEndDay);
    if (screen == nullptr) return false;
    if (!inShop_) {
        inShop_ = true;
        shop_.StartVisit();
    }
    ShopPilot::Move move = shop_.Act(presser_, *screen);
    if (move == ShopPilot::Move::Dragging) {
        drag_ = shop_.drag();
        dragFrame_ = 0;
    }
    return move != ShopPilot::Move::None;
}

bool AutoplayBot::Home() {
    if (runsEnded_ >= settings_.runs) {
        finished_ = true;
        return false;
    }
    // A free spin shows as the wheel button's dot; a player takes it before the next run.
    if (presser_.CenterOf("UiHome/btnLuckyWheel/noti") && presser_.Tap("UiHome/btnLuckyWheel")) return true;
    return presser_.Tap("UiHome/continuePanel/btnContinue") || presser_.Tap("UiHome/btnPlay");
}

// Press on the picked weapon, slide over a few frames, release on the target.
void AutoplayBot::StepDrag() {
    Input& input = engine_.input();
    const ShopPilot::Drag& drag = *drag_;
    if (dragFrame_ == 0) {
        input.InjectPointer(PointerPhase::Down, DRAG_POINTER_ID, drag.from.x, drag.from.y);
    } else if (dragFrame_ < DRAG_FRAMES) {
        float t = static_cast<float>(dragFrame_) / DRAG_FRAMES;
        Vector2 at = drag.from + (drag.to - drag.from) * t;
        input.InjectPointer(PointerPhase::Move, DRAG_POINTER_ID, at.x, at.y);
    } else {
        input.InjectPointer(PointerPhase::Move, DRAG_POINTER_ID, drag.to.x, drag.to.y);
        input.InjectPointer(PointerPhase::Up, DRAG_POINTER_ID, drag.to.x, drag.to.y);
        drag_.reset();
        waitFrames_ = READ_FRAMES;
    }
    ++dragFrame_;
}
