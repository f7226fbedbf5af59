#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/RoutineHandle.h"
#include "screens/UIBase.h"

class GameObject;
class RectTransform;
class UiAnimator;
class UiImage;
class UiText;

// The heads-up display of a day: day number, seconds left, coins, kills, level with its experience
// bar, the markers of level-ups waiting for the day's end, the pause button, a warning banner on the
// boss days and, on the very first run, a panel that waits for a tap before day 1 starts. Only its
// buttons take pointers, so a drag anywhere else still reaches the joystick.
class UIInGame : public UIBase {
public:
    static constexpr float WHITE_BG_ALPHA = 0.3f;
    static constexpr float WHITE_BG_SECONDS = 3.0f;
    static constexpr float EXP_FLASH_ALPHA = 0.6f;
    static constexpr float EXP_FLASH_SECONDS = 0.2f;
    static constexpr float WARNING_SECONDS = 5.0f;
    static constexpr float WARNING_HIDE_SECONDS = 1.0f;
    // Boss days: every WARNING_EVERY-th day after WARNING_AFTER_DAY.
    static constexpr int32_t WARNING_AFTER_DAY = 5;
    static constexpr int32_t WARNING_EVERY = 5;
    static constexpr std::string_view animIdle = "WarningIdle";
    static constexpr std::string_view animShow = "WarningShow";
    static constexpr std::string_view animIdleShow = "WarningIdleShow";
    static constexpr std::string_view animHide = "WarningHide";
    static constexpr std::string_view TXT_DAY = "Day ";
    static constexpr std::string_view TXT_LEVEL = "LV.";
    static constexpr std::string_view TXT_WARNING = "WARNING";
    static constexpr std::string_view TXT_WARNING_BOSS = "A boss is coming!";
    static constexpr std::string_view TXT_FIRST_TAP = "Tap to start";
    static constexpr std::string_view TXT_FIRST_TAP_HINT = "Drag anywhere to move";

    UiText* textCount = nullptr;
    UiText* textCoin = nullptr;
    UiText* textKill = nullptr;
    UiText* textLevel = nullptr;
    UiText* txtDays = nullptr;
    RectTransform* expBar = nullptr;
    UiImage* expBarFlash = nullptr;
    GameObject* levelUpParent = nullptr;
    std::vector<GameObject*> lstLevelUpIcon;
    // The warning banner, animated through its named states.
    UiAnimator* skeletonGraphic = nullptr;
    UiImage* whiteBG = nullptr;
    GameObject* firstTapPanel = nullptr;

    void OnStartWave(bool firstTime);
    void OnCoinChange();
    void OnTick();
    void OnEnemyKill();
    void OnLevelUp();
    void OnFirstTap();
    void OnClickPause();
    // Opens the pause screen, only while a day is being played and no other run screen is open.
    void PauseGame();
    void Warning(float timer);
    bool IsWarningRunning() const;

protected:
    void BuildUI() override;
    void InitUI() override;
    void AfterHideAction() override;

private:
    Routine WarningRoutine(float timer);
    void ResetBanner();
    void Flash(UiImage& image, float alpha, float seconds);
    void BuildTopBar();
    void BuildLevelBar();
    void BuildBanner();
    void BuildFirstTapPanel();
    GameObject* AddLevelUpIcon();

    RoutineHandle warningRoutine_;
    bool warningStarted_ = false;
};
