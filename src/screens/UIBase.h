#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/DisposableGroup.h"
#include "platform/EventBus.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

class GameObject;
class UiAnimator;
class UiButton;
class UiCanvas;

// Base of every screen and popup. A screen lives on its own object under the canvas, built once and
// then shown and hidden, never destroyed. Opening and closing run on real time so they finish while
// game time is stopped; the back key is refused while either runs.
class UIBase : public Behaviour {
public:
    static constexpr std::string_view openAnim = "Open";
    static constexpr std::string_view normalAnim = "Normal";
    static constexpr std::string_view closeAnim = "Close";
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float HIDE_SECONDS = 0.25f;

    UiButton* CloseButton = nullptr;
    UiAnimator* UiAnim = nullptr;
    GameObject* blockPanel = nullptr;
    GameObject* hackObj = nullptr;
    bool IsControllTimeScale = false;
    bool IsActiveBackButton = true;
    bool IsGameplayUI = false;

    // Builds the animator, the screen's own widgets (BuildUI) and the input blocker above them, and
    // leaves the screen hidden.
    void Awake() override;
    void OnDisable() override;

    virtual bool CanBack() const { return !isClosing; }
    virtual void Show();
    virtual void Hide();

    bool IsShown() const;
    bool IsInitedUI() const { return IsInited; }
    bool IsClosing() const { return isClosing; }

protected:
    virtual Routine IEShow();
    virtual Routine IEHide();
    virtual void AfterHideAction() {}
    virtual void ActionAfterShow() {}
    virtual void InitUI() = 0;
    // Creates the screen's widgets under its object; runs once, from Awake.
    virtual void BuildUI() {}

    UiCanvas& canvas() const { return *canvas_; }
    // The screen's "btnClose", made its CloseButton; it clicks like every button.
    void AddCloseButton();
    // A bus subscription that lasts until the screen is hidden.
    void Listen(std::string_view event, EventBus::Handler handler);

    bool IsInited = false;
    bool isClosing = false;

private:
    void HookCloseButton();

    UiCanvas* canvas_ = nullptr;
    DisposableGroup subscriptions_;
    Disposable closeHook_;
    RoutineHandle transition_;
};
