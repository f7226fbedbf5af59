/*
 * Shows and hides the game's screens on behalf of the run and the menus, and polls the keys that
 * pause, resume or go back. The open run screens are kept in currentGameUI_ through AddGameUI and
 * RemoveGameUI; its last entry is the one the back and pause keys act on, and an empty list during
 * gameplay means the game may be paused. Update first releases a waiting popup, then handles the
 * keys. The file also runs the short notices, the white flash, the coins flying to the counter and
 * the timer for the rating prompt.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Constant.h"
#include "core/GameClock.h"
#include "core/RunControl.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "player/Player.h"
#include "profile/ControlBindings.h"
#include "screens/ScreenRoster.h"
#include "screens/UIBase.h"
#include "screens/UIEndDay.h"
#include "screens/UIInGame.h"
#include "screens/UIPauseInGame.h"
#include "screens/UIPopupOpenChest.h"
#include "screens/UITextPopup.h"
#include "services/Helper.h"
#include "services/DisplaySettings.h"
#include "services/PoolingObject.h"
#include "services/ResolutionManager.h"
#include "services/SoundManager.h"

void UIManager::OnAwake() {
    SetTester(testerDefault_);
    UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
    // Without a canvas above it, neither notices nor flash are built. ShowNotice and FlashScreen
    // check their pointers for that reason.
    if (canvas == nullptr) return;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->SetStretch();
    textFullSlot = BuildNotice("NoticeFullSlot", Helper::GetTranslation("notice_full_slot"));
    textNotEnoughtCoin = BuildNotice("NoticeNotEnoughCoin", Helper::GetTranslation("notice_not_enough_coin"));
    textNoInternet = BuildNotice("NoticeNoInternet", Helper::GetTranslation("notice_no_internet"));
    textNoAds = BuildNotice("NoticeNoAds", Helper::GetTranslation("notice_no_ads"));
    textSaveFailed = BuildNotice("NoticeSaveFailed", Helper::GetTranslation("notice_save_failed"));
    textSaved = BuildNotice("NoticeSaved", Helper::GetTranslation("notice_saved"));
    GameObject* flash = canvas->CreateChild("flashImage", &gameObject());
    flash->GetComponent<RectTransform>()->SetStretch();
    // Transparent until a flash, so the screens show even before Init.
    flashImage = flash->AddComponent<UiImage>(Color{1.0f, 1.0f, 1.0f, 0.0f});
}

// Needs a canvas among the parents, which OnAwake has checked before calling.
UITextPopup* UIManager::BuildNotice(std::string_view name, std::string_view message) {
    UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
    GameObject* holder = canvas->CreateChild(std::string(name), &gameObject());
    auto* notice = holder->AddComponent<UITextPopup>();
    notice->Build(*canvas, message);
    return notice;
}

// Starts from a clean slate: no run screens listed, the flash transparent, home showing. The
// rating timer is started only if the player has not rated yet.
void UIManager::Init() {
    currentGameUI_.clear();
    if (flashImage != nullptr) flashImage->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    ShowScreen(uiHome);
    Player* player = Player::Instance();
    if (player != nullptr && player->PLayerData().rated) {
        canShowRate_ = false;
        return;
    }
    StartRateUsTimer();
}

void UIManager::StartGame() {
    HideScreen(uiHome);
    HideGameUIs();
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->ZoomInGamePannel();
}

// The screen is shown first and then given the wave's state, so OnStartWave writes the day and the
// markers after the call to Show.
void UIManager::StartWave(bool firstTime) {
    if (uIInGame == nullptr) return;
    ShowScreen(uIInGame);
    uIInGame->OnStartWave(firstTime);
}

void UIManager::EndWave() {
    HideScreen(uIInGame);
    ShowScreen(uiEndDay);
}

// HideGameUIs covers only what is listed and active, so the other run screens are hidden by name
// before home comes up.
void UIManager::ReturnHome() {
    HideGameUIs();
    HideScreen(uiEndDay);
    HideScreen(uIPauseInGame);
    HideScreen(uIPopupWin);
    HideScreen(uIInGame);
    ShowScreen(uiHome);
}

void UIManager::PauseGame() {
    ShowScreen(uIPauseInGame);
}
void UIManager::ShowUIIngame() {
    ShowScreen(uIInGame);
}
void UIManager::ShowPopupDie() {
    ShowScreen(uIDie);
}
void UIManager::ShowPopupLose() {
    ShowScreen(uIPopupLose);
}
void UIManager::ShowPopupWin() {
    ShowScreen(uIPopupWin);
}
void UIManager::OpenPopupEndless() {
    ShowScreen(popupEndless);
}
void UIManager::OpenPopupMoreGames() {
    ShowScreen(popupMoreGames);
}
void UIManager::OpenPopupLuckyWheel() {
    ShowScreen(popupLuckyWheel);
}
void UIManager::OpenPopupDailyLogin() {
    ShowScreen(popupDailyLogin);
}
void UIManager::OpenPopUpRate() {
    ShowScreen(popupRate);
}
void UIManager::OpenPopupNoInternet() {
    ShowScreen(popupNoInternet);
}

void UIManager::OpenPopupOpenChest(TypeChest type) {
    auto* popup = dynamic_cast<UIPopupOpenChest*>(popupOpenChest);
    if (popup == nullptr) return;
    // Set before Show, so the popup already knows its chest when it opens.
    popup->currentChestType = type;
    popup->Show();
}

// Each opening also counts towards the tester gesture and renews its time window, so the window
// limits the gap between two openings and not the whole series.
void UIManager::OpenHomeSetting() {
    ShowScreen(uIHomeSetting);
    hackTimer = TESTER_WINDOW_SECONDS;
    ++hackCounter;
}

void UIManager::ShowTextFullSlot() {
    ShowNotice(textFullSlot);
}
void UIManager::ShowTextNotEnoughCoin() {
    ShowNotice(textNotEnoughtCoin);
}
void UIManager::ShowTextNoAds() {
    ShowNotice(textNoAds);
}
void UIManager::ShowTextNoInternet() {
    ShowNotice(textNoInternet);
}

void UIManager::ShowTextSaveFailed() {
    ShowNotice(textSaveFailed);
}
void UIManager::ShowTextSaved() {
    ShowNotice(textSaved);
}

// Any id other than 0 or 1 shows nothing.
void UIManager::ShowTextAds(int32_t id) {
    if (id == 0) ShowTextNoInternet();
    if (id == 1) ShowTextNoAds();
}

void UIManager::FlashScreen() {
    if (flashImage == nullptr) return;
    StartRoutine(FlashRoutine());
}

Routine UIManager::FlashRoutine() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(flashImage);
    scheduler.TweenAlpha(*flashImage, DisplaySettings::FlashAlpha(1.0f), FLASH_IN_SECONDS).SetUpdate(true);
    // The fade-in runs alongside this wait, so its length is added to the hold. The wait is in
    // real time, so a paused game does not stretch the flash.
    co_await WaitReal(FLASH_IN_SECONDS + FLASH_HOLD_SECONDS);
    scheduler.TweenAlpha(*flashImage, 0.0f, FLASH_OUT_SECONDS).SetUpdate(true);
}

void UIManager::PlayFxCoin(RectTransform* startRect) {
    if (startRect == nullptr || coinPrfs == nullptr || coinIconTransform == nullptr) return;
    SoundManager::Play(&SoundManager::coinMultiSfx);
    StartRoutine(FxCoinRoutine(startRect));
}

// Releases the coins one by one. The start is read again for each coin, so startRect has to stay
// alive until the last one has left.
Routine UIManager::FxCoinRoutine(RectTransform* startRect) {
    for (int32_t i = 0; i < FX_COIN_COUNT; ++i) {
        FlyCoin(*startRect);
        co_await Wait(FX_COIN_INTERVAL);
    }
}

void UIManager::FlyCoin(const RectTransform& startRect) {
    auto* coin = Helper::SpawnUI<PoolingObject>(*coinPrfs, &coinIconTransform->transform());
    if (coin == nullptr) return;
    RectTransform* rect = coin->gameObject().GetComponent<RectTransform>();
    rect->SetAnchor({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetScale(1.0f);
    // Placed around the start's centre, expressed from the counter icon's centre so it keeps its
    // place on screen under its new parent.
    const Vector2 start = startRect.rect().center() + RandomOffset(FX_COIN_SCATTER);
    // With the start at (300, 500) and the icon's centre at (100, 40), the coin begins at (200,
    // 460) from the icon. The target is a small offset around (0, 0), the icon itself.
    const Vector2 from = start - coinIconTransform->rect().center();
    const Vector2 to = RandomOffset(FX_COIN_GATHER);
    rect->SetAnchoredPosition(from);
    // The tween holds raw pointers to the coin, hence the link to its object. On arrival the coin
    // is despawned.
    engine()
        .scheduler()
        .TweenFloat(0.0f, 1.0f, FX_COIN_SECONDS,
                    [rect, from, to](float t) { rect->SetAnchoredPosition(Vector2::Lerp(from, to, t)); })
        .SetEase(Ease::OutCubic)
        .SetLink(coin->gameObject())
        .OnComplete([coin] { coin->Despawn(); });
}

Vector2 UIManager::RandomOffset(float radius) {
    Random& random = engine().random();
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads points evenly over the disc. Half the radius encloses a quarter of
    // the area, and a random value of 0.25 gives exactly half the radius; without the root the
    // points would crowd in the middle.
    const float distance = radius * std::sqrt(random.Value());
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

namespace {

// The host screen whose information panel a slot tap opens, or null while neither is open.
template <class Shown>
void ShowInfoOn(UIBase* endDay, UIBase* pause, const std::shared_ptr<Shown>& shown, bool owned) {
    // The end-of-day screen is asked first, and when it is active the pause screen is not
    // considered.
    if (endDay != nullptr && endDay->isActiveAndEnabled()) {
        if (auto* screen = dynamic_cast<UIEndDay*>(endDay)) screen->ShowInfoItem(shown, owned);
        return;
    }
    if (pause != nullptr && pause->isActiveAndEnabled()) {
        if (auto* screen = dynamic_cast<UIPauseInGame*>(pause)) screen->ShowInfoItem(shown, owned);
    }
}

}  // namespace

void UIManager::ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned) {
    ShowInfoOn(uiEndDay, uIPauseInGame, weapon, owned);
}

void UIManager::ShowInfoItem(const std::shared_ptr<Item>& item, bool owned) {
    ShowInfoOn(uiEndDay, uIPauseInGame, item, owned);
}

// Rearms itself for as long as the player has not rated, and stops for good at the first firing
// after that.
void UIManager::OnRateUsTimer() {
    Player* player = Player::Instance();
    if (player != nullptr && player->PLayerData().rated) {
        canShowRate_ = false;
        return;
    }
    canShowRate_ = true;
    StartRateUsTimer();
}

void UIManager::StartRateUsTimer() {
    // Cancels the running timer, so calling Init again does not leave two of them. Real time keeps
    // it counting while the game is paused.
    rateUsDespawn_.Dispose();
    rateUsDespawn_ = engine().scheduler().After(
        RATE_US_SECONDS, [this] { OnRateUsTimer(); }, TimeMode::Real);
}

bool UIManager::tester() const {
    return Constant::IS_TESTER_TOVIK();
}

void UIManager::SetTester(bool value) {
    Constant::SetTesterTovik(value);
}

// A screen already listed keeps its place and is not moved to the end, so adding it again does not
// make it the one the back key closes.
void UIManager::AddGameUI(UIBase* ui) {
    if (std::find(currentGameUI_.begin(), currentGameUI_.end(), ui) == currentGameUI_.end()) {
        currentGameUI_.push_back(ui);
    }
}

void UIManager::RemoveGameUI(UIBase* ui) {
    std::erase(currentGameUI_, ui);
}

void UIManager::ShownScreens(Scene& scene, std::vector<UIBase*>& out) {
    scene.engine().registry().Owned<ScreenRoster>().Shown(scene, out);
}

void UIManager::Update() {
    UpdatePending();
    UpdateBackKey();
    UpdatePauseKey();
    UpdateTesterGesture();
}

// Waits until the clock runs normally and no run screen is open. The pending pointer is cleared
// before the routine starts, so the popup is shown once and not again on the next frame.
void UIManager::UpdatePending() {
    const GameClock* clock = GameClock::Instance();
    if (pendingUI_ == nullptr || clock == nullptr || !clock->IsNormalGame() || !currentGameUI_.empty())
        return;
    UIBase* ui = pendingUI_;
    pendingUI_ = nullptr;
    StartRoutine(ShowNextFrame(ui));
}

Routine UIManager::ShowNextFrame(UIBase* ui) {
    co_await NextFrame();
    ui->Show();
}

void UIManager::UpdateBackKey() {
    if (!engine().input().IsActionHeld(ActionMap::BACK)) return;
    const RunControl* run = RunControl::Instance();
    if (run != nullptr && run->State == GameState::Gameplay && currentGameUI_.empty()) PauseGame();
    if (currentGameUI_.empty()) return;
    UIBase* top = currentGameUI_.back();
    if (top->IsActiveBackButton && top->CanBack()) top->Hide();
}

// The pause action toggles: pressed again on the pause screen it resumes, as its resume button does.
void UIManager::UpdatePauseKey() {
    if (!engine().input().GetActionDown(ControlBindings::PAUSE)) return;
    if (!currentGameUI_.empty() && currentGameUI_.back() == uIPauseInGame && uIPauseInGame->CanBack()) {
        // Returns straight after hiding. Otherwise the emptied list could satisfy the test below,
        // and the same press would pause the game again.
        uIPauseInGame->Hide();
        return;
    }
    const RunControl* run = RunControl::Instance();
    if (run != nullptr && run->State == GameState::Gameplay && currentGameUI_.empty()) PauseGame();
}

// Turns tester mode on once the count exceeds TESTER_OPEN_COUNT; reaching it is not enough. If the
// window runs out first, the count starts over from 0.
void UIManager::UpdateTesterGesture() {
    if (tester()) return;
    hackTimer -= Time::deltaTime();
    if (hackTimer <= 0.0f) {
        hackCounter = 0;
    } else if (hackCounter > TESTER_OPEN_COUNT) {
        SetTester(true);
    }
}

void UIManager::HideGameUIs() {
    // Hiding edits the list once a screen has closed, which may be at once.
    const std::vector<UIBase*> shown = currentGameUI_;
    for (UIBase* ui : shown) {
        if (ui->isActiveAndEnabled()) ui->Hide();
    }
}

void UIManager::ShowScreen(UIBase* ui) {
    if (ui != nullptr) ui->Show();
}

void UIManager::HideScreen(UIBase* ui) {
    if (ui != nullptr) ui->Hide();
}

void UIManager::ShowNotice(UITextPopup* notice) {
    if (notice != nullptr) notice->Show(NOTICE_SECONDS);
}
