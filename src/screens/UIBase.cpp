/*
 * Carries a screen through building, opening, closing and hiding. Awake builds it once and leaves
 * it inactive; Show then activates it, lets InitUI fill it and starts the opening routine, while
 * Hide starts the closing one, which deactivates the object at its end. Both routines share one
 * handle, so the later call wins over whichever is still running. Subscriptions made through
 * Listen go when the object is disabled.
 */
#include "screens/UIBase.h"

#include <utility>

#include "core/Constant.h"
#include "core/GameClock.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UiAnimator.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "screens/CommonButton.h"
#include "screens/ScreenRoster.h"
#include "screens/UIManager.h"

void UIBase::Awake() {
    engine().registry().Owned<ScreenRoster>().Add(*this);
    canvas_ = gameObject().GetComponentInParent<UiCanvas>();
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->SetStretch();
    UiAnim = gameObject().AddComponent<UiAnimator>();
    if (canvas_ != nullptr) {
        BuildUI();
        // Created last so it lies above every widget of the screen.
        blockPanel = canvas_->CreateChild("blockPanel", &gameObject());
        blockPanel->GetComponent<RectTransform>()->SetStretch();
        blockPanel->AddComponent<UiImage>(Color::Clear())->SetRaycastTarget(true);
        blockPanel->SetActive(false);
    }
    gameObject().SetActive(false);
}

void UIBase::OnDisable() {
    subscriptions_.Dispose();
    subscriptions_.Reset();
}

bool UIBase::IsShown() const {
    return gameObject().activeInHierarchy();
}

void UIBase::Show() {
    UIManager* manager = UIManager::Instance();
    if (IsGameplayUI && manager != nullptr) manager->AddGameUI(this);
    if (IsControllTimeScale && GameClock::Instance() != nullptr) GameClock::Instance()->StopTimeScale();
    if (CloseButton != nullptr && !IsInited) HookCloseButton();
    if (hackObj != nullptr) hackObj->SetActive(Constant::IS_TESTER_TOVIK());
    // Set while opening as well as closing: it is what makes CanBack refuse until IEShow clears
    // it.
    isClosing = true;
    gameObject().SetActive(true);
    if (blockPanel != nullptr) blockPanel->SetActive(true);
    // Showing a screen that is still shown, or still closing, replaces its listeners rather than
    // doubling them.
    subscriptions_.Dispose();
    subscriptions_.Reset();
    // Runs after the old subscriptions are gone, so a Listen call made in it survives; one made in
    // BuildUI would be dropped by the first Show.
    InitUI();
    IsInited = true;
    // Without this a close still in progress would run to its end and deactivate the screen just
    // reopened.
    StopRoutine(transition_);
    transition_ = StartRoutine(IEShow());
}

void UIBase::Hide() {
    if (!IsShown()) return;
    closeHook_.Dispose();
    // Lets the next Show hook the close button again, as the connection was just disposed.
    IsInited = false;
    isClosing = true;
    StopRoutine(transition_);
    transition_ = StartRoutine(IEHide());
}

void UIBase::Listen(std::string_view event, EventBus::Handler handler) {
    subscriptions_.Add(engine().events().SubscribeDisposable(event, std::move(handler)));
}

void UIBase::AddCloseButton() {
    GameObject* close = canvas_->CreateChild("btnClose", &gameObject());
    CloseButton = close->AddComponent<UiButton>();
    close->AddComponent<CommonButton>();
}

void UIBase::HookCloseButton() {
    closeHook_ = CloseButton->onClick().ConnectDisposable([this] { Hide(); });
}

Routine UIBase::IEShow() {
    if (UiAnim != nullptr) {
        UiAnim->Play(openAnim);
        co_await WaitReal(SHOW_SECONDS);
        // The animator runs on game time: with time stopped it would leave the screen see-through.
        if (Time::timeScale() == 0.0f) UiAnim->Play(normalAnim);
    }
    if (blockPanel != nullptr) blockPanel->SetActive(false);
    isClosing = false;
    ActionAfterShow();
}

// AfterHideAction runs with the clock already handed back and the object still active.
// Deactivating comes last because it triggers OnDisable, which drops the subscriptions.
Routine UIBase::IEHide() {
    if (blockPanel != nullptr) blockPanel->SetActive(true);
    if (UiAnim != nullptr) {
        UiAnim->Play(closeAnim);
        co_await WaitReal(HIDE_SECONDS);
    }
    if (UIManager* manager = UIManager::Instance()) manager->RemoveGameUI(this);
    if (IsControllTimeScale && GameClock::Instance() != nullptr) GameClock::Instance()->ReturnTimeScale();
    AfterHideAction();
    gameObject().SetActive(false);
}
