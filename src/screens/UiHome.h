#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Disposable.h"
#include "platform/RoutineHandle.h"
#include "platform/TweenHandle.h"
#include "platform/Vector2.h"
#include "screens/HomeActionBar.h"
#include "screens/HomeCharacterPanel.h"
#include "screens/HomeContinuePanel.h"
#include "screens/HomeDescPanel.h"
#include "screens/HomeInfoPanel.h"
#include "screens/HomeSideButtons.h"
#include "screens/HomeTipsBar.h"
#include "screens/HomeTopBar.h"
#include "screens/UIBase.h"

class CharScroll;
class GameObject;
class GdprPopup;
class UiButton;
class UiImage;
class UIManager;
class UiText;

// Where the player spends the time between runs: the hero-piece balance, the characters to browse,
// unlock and upgrade, play, the continue offer of an interrupted run, and the doors to the settings,
// the endless mode, the lucky wheel, the daily gifts and the studio's other games. On the very first
// launch it goes straight into a first run instead.
class UiHome : public UIBase {
public:
    // Start presses are ignored this long after the screen has opened.
    static constexpr float DELAY_SECONDS = 2.0f;
    static constexpr float COUNTER_SECONDS = 1.0f;
    static constexpr float WHITE_BG_ALPHA = 0.3f;
    static constexpr float WHITE_BG_SECONDS = 3.0f;
    static constexpr float DESC_SECONDS = 0.5f;
    // A run that reached beyond this day may be followed by the rating popup.
    static constexpr int32_t RATE_AFTER_WAVE = 3;
    static constexpr int32_t HACK_COIN = 100;
    // The tip starts and ends this far beyond the screen's middle, past half its own width.
    static constexpr float TIP_TRAVEL = 500.0f;
    static constexpr float PORTRAIT_SCALE = 3.2f;
    static constexpr std::string_view PRIVACY_URL = "https://morvane.zeph.games/privacy";
    // The pooled hero-piece icon that flies to the balance when pieces are granted here.
    static constexpr const char* FX_COIN_ICON = "FxHeroPiece";
    static constexpr float FX_COIN_SIZE = 44.0f;
    static constexpr float WHITE_BG_TOP = 112.0f;
    static constexpr Vector2 WHITE_BG_SIZE{450.0f, 520.0f};
    static constexpr float STRIP_TOP = 892.0f;
    static constexpr Vector2 HACK_AT{20.0f, 112.0f};
    static constexpr Vector2 HACK_SIZE{120.0f, 60.0f};

    UiText* textCoins = nullptr;
    UiText* txtCharName = nullptr;
    UiText* txtCharDesc = nullptr;
    UiText* txtCharLevel = nullptr;
    UiText* txtUpgradeCost = nullptr;
    UiText* txtCondition = nullptr;
    UiText* txtCharWord = nullptr;
    UiText* txtContinue = nullptr;
    UiText* txtTips = nullptr;
    UiButton* playButton = nullptr;
    UiButton* unlockButton = nullptr;
    UiButton* upgradeButton = nullptr;
    GameObject* upgradeButtonOff = nullptr;
    GameObject* buttonMaxLevel = nullptr;
    UiButton* buttonMoreGame = nullptr;
    GameObject* continuePanel = nullptr;
    GameObject* luckyWheelNoti = nullptr;
    GameObject* dailyLoginNoti = nullptr;
    UiImage* whiteBG = nullptr;
    CharScroll* charScroll = nullptr;
    GameObject* descBG = nullptr;
    UiButton* descButton = nullptr;
    Vector2 descAnchor;
    float timeShowTips = 10.0f;
    std::vector<std::string> lstTips;

    UiHome();

    void OnDisable() override;
    void OnDestroy() override;
    // The first launch's run starts once the screen is up, so that hiding it for the run is not undone
    // by its own opening.
    void Show() override;

    void OnTick();
    void OnChangeCharacter();
    void OnChangeHeroPiece();
    void OnNextChar();
    void OnPreviousChar();
    void OnUnlockClicked();
    void UnlockCharacter();
    void OnUpgradeChar();
    void StartCamapaign();
    void OpenPopupEndless();
    void OpenSetting();
    void OpenLuckyWheel();
    void OpenPopupdailyLogin();
    void OpenPopupRate();
    void OpenPopupMoreGame();
    void CheckSave();
    void OnContinueLastGame();
    void OnSkipLastGame();
    void ShowDesc();
    void HideDesc();
    void ShowTips();
    void GDPRAccept();
    void GDPRDeny();
    void GDPRLink();
    void HackCoin();

    // Wires the consent popup's buttons to the answers above.
    void HookConsentPopup(GdprPopup& popup);
    // A run that waits for the tap-to-play panel, its tap also starting the tutorial.
    void StartTutorialRun();
    // Registers the flying icon's template and makes the balance's icon the place the icons gather.
    void HookCoinEffect(UIManager& screens);

    bool IsDelay() const { return delay; }
    bool IsDescOpen() const;

protected:
    void BuildUI() override;
    void InitUI() override;
    void ActionAfterShow() override;
    void AfterHideAction() override;

private:
    void BuildPanels();
    void BuildHackPanel();
    void ConnectPanels();

    void VisitHome();
    void StartFirstRun();
    void RefreshDescPanel();
    void SetCoinText(int32_t value);
    void AnswerConsent(bool consent);
    void MoveDesc(const Vector2& to, float scale, bool closing);
    Routine ScrollTip();
    static bool IsReachable();

    HomeTopBar topBar_;
    HomeCharacterPanel character_;
    HomeSideButtons sideButtons_;
    HomeInfoPanel info_;
    HomeActionBar actions_;
    HomeTipsBar tipsBar_;
    HomeDescPanel desc_;
    HomeContinuePanel continue_;
    TweenHandle tween;
    TweenHandle tipMove_;
    TweenHandle descMove_;
    RoutineHandle tipRoutine_;
    Disposable delayTimer_;
    int32_t shownPieces_ = 0;
    bool delay = false;
    void StartTapToPlayRun();
    static bool SavedDataLost();

    bool firstRunPending_ = false;
    GameObject* consentPopup_ = nullptr;
};
