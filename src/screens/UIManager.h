#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Disposable.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "screens/TypeChest.h"
#include "services/Singleton.h"

class RectTransform;
class Scene;
struct Item;
struct WeaponConfig;
class Template;
class UIBase;
class UIInGame;
class UITextPopup;
class UiImage;

// Owns the screen registry and switches between the home screen and the in-run screens, routes the
// back key to the top gameplay screen, shows the short text notices, flashes the screen, runs the
// rate-us reminder and carries the tester flag. Screens are registered by setting the fields below;
// an unset screen is skipped wherever it would be shown or hidden.
class UIManager : public Singleton<UIManager> {
public:
    // The key the back action is bound to until the player rebinds it.
    static constexpr std::string_view BACK_KEY = "escape";
    static constexpr float NOTICE_SECONDS = 1.5f;
    static constexpr float RATE_US_SECONDS = 300.0f;
    static constexpr float FLASH_IN_SECONDS = 0.1f;
    static constexpr float FLASH_HOLD_SECONDS = 0.1f;
    static constexpr float FLASH_OUT_SECONDS = 0.3f;
    // The tester gesture: more than this many openings of the home settings, each within the window
    // of the previous one.
    static constexpr float TESTER_WINDOW_SECONDS = 1.5f;
    static constexpr int32_t TESTER_OPEN_COUNT = 5;
    static constexpr int32_t FX_COIN_COUNT = 30;
    static constexpr float FX_COIN_INTERVAL = 0.02f;
    static constexpr float FX_COIN_SCATTER = 30.0f;
    static constexpr float FX_COIN_GATHER = 20.0f;
    static constexpr float FX_COIN_SECONDS = 0.5f;

    explicit UIManager(bool testerDefault = false) : testerDefault_(testerDefault) {}

    UIBase* uiHome = nullptr;
    UIBase* uIHomeSetting = nullptr;
    UIBase* popupEndless = nullptr;
    UIInGame* uIInGame = nullptr;
    UIBase* uIPauseInGame = nullptr;
    UIBase* uIPopupWin = nullptr;
    UIBase* uIPopupLose = nullptr;
    UIBase* uIDie = nullptr;
    UIBase* uiEndDay = nullptr;
    UIBase* popupMoreGames = nullptr;
    UIBase* popupRate = nullptr;
    UIBase* popupNoInternet = nullptr;
    UIBase* popupLuckyWheel = nullptr;
    UIBase* popupDailyLogin = nullptr;
    // The chest popup; no part of play opens it yet (testers open it from the console).
    UIBase* popupOpenChest = nullptr;
    UIBase* popupDataKeptAside = nullptr;

    UITextPopup* textFullSlot = nullptr;
    UITextPopup* textNotEnoughtCoin = nullptr;
    UITextPopup* textNoInternet = nullptr;
    UITextPopup* textNoAds = nullptr;
    UITextPopup* textSaveFailed = nullptr;
    UITextPopup* textSaved = nullptr;
    UiImage* flashImage = nullptr;
    // The pooled coin icon of the reward effect and the coin counter's icon it gathers at.
    const Template* coinPrfs = nullptr;
    RectTransform* coinIconTransform = nullptr;

    bool playTut = false;
    float hackTimer = 0.0f;
    int32_t hackCounter = 0;

    // Builds the notices and the flash image under this object when it sits on a canvas.
    void OnAwake() override;
    void Update() override;

    void Init() override;
    void StartGame();
    void StartWave(bool firstTime);
    void EndWave();
    void ReturnHome();
    void PauseGame();
    void ShowUIIngame();
    void ShowPopupDie();
    void ShowPopupLose();
    void ShowPopupWin();
    void OpenHomeSetting();
    void OpenPopupEndless();
    void OpenPopupMoreGames();
    void OpenPopupLuckyWheel();
    void OpenPopupDailyLogin();
    void OpenPopUpRate();
    void OpenPopupNoInternet();
    void OpenPopupOpenChest(TypeChest type);

    void ShowTextFullSlot();
    void ShowTextNotEnoughCoin();
    void ShowTextNoAds();
    void ShowTextNoInternet();
    void ShowTextSaveFailed();
    void ShowTextSaved();
    void ShowTextAds(int32_t id);
    void FlashScreen();
    // Coins burst from startRect and fly to the coin counter; nothing without a template or counter.
    void PlayFxCoin(RectTransform* startRect);

    // Opens the item information of the end-of-day screen when it is open, else of the pause screen.
    void ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned);
    void ShowInfoItem(const std::shared_ptr<Item>& item, bool owned);

    void PendingUI(UIBase* ui) { pendingUI_ = ui; }
    UIBase* pendingUI() const { return pendingUI_; }
    bool CanShowRate() const { return canShowRate_; }
    void OnRateUsTimer();

    bool tester() const;
    void SetTester(bool value);

    // Kept by the screens themselves as they are shown and hidden: the shown gameplay screens in the
    // order they opened, the top one last.
    const std::vector<UIBase*>& currentGameUI() const { return currentGameUI_; }
    void AddGameUI(UIBase* ui);
    void RemoveGameUI(UIBase* ui);
    // Every screen of the scene that is shown, registered here or not, in the scene's order; out is
    // cleared first so a caller can reuse it.
    static void ShownScreens(Scene& scene, std::vector<UIBase*>& out);

private:
    static void ShowScreen(UIBase* ui);
    static void HideScreen(UIBase* ui);
    static void ShowNotice(UITextPopup* notice);
    UITextPopup* BuildNotice(std::string_view name, std::string_view message);
    void HideGameUIs();
    void UpdatePending();
    void UpdateBackKey();
    void UpdatePauseKey();
    void UpdateTesterGesture();
    void StartRateUsTimer();
    Routine ShowNextFrame(UIBase* ui);
    Routine FlashRoutine();
    Routine FxCoinRoutine(RectTransform* startRect);
    void FlyCoin(const RectTransform& startRect);
    Vector2 RandomOffset(float radius);

    std::vector<UIBase*> currentGameUI_;
    UIBase* pendingUI_ = nullptr;
    Disposable rateUsDespawn_;
    bool canShowRate_ = false;
    bool testerDefault_;
};
