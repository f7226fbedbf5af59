#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Disposable.h"
#include "platform/RoutineHandle.h"
#include "screens/UIBase.h"

class BossHpPanel;
class HudHpBar;
class RunFeedback;
class GameObject;
class RectTransform;
class UiAnimator;
class UiImage;
class UiText;

// The heads-up display of a day: day number, seconds left, coins, kills, level with its experience
// bar, the markers of level-ups waiting for the day's end, the pause button, the living bosses'
// hit-point bars, a warning banner on the boss days and as each boss steps in and, on the very first
// run, a panel that waits for a tap before day 1 starts. Only its buttons take pointers, so a drag
// anywhere else still reaches the joystick.
class UIInGame : public UIBase {
public:
    static constexpr float WHITE_BG_ALPHA = 0.3f;
    static constexpr float WHITE_BG_SECONDS = 3.0f;
    static constexpr float EXP_FLASH_ALPHA = 0.6f;
    static constexpr float EXP_FLASH_SECONDS = 0.2f;
    static constexpr float WARNING_SECONDS = 5.0f;
    static constexpr float WARNING_HIDE_SECONDS = 1.0f;
    static constexpr float BOSS_WARNING_SECONDS = 2.0f;
    // Boss days: every WARNING_EVERY-th day after WARNING_AFTER_DAY.
    static constexpr int32_t WARNING_AFTER_DAY = 5;
    static constexpr int32_t WARNING_EVERY = 5;
    static constexpr std::string_view animIdle = "WarningIdle";
    static constexpr std::string_view animShow = "WarningShow";
    static constexpr std::string_view animIdleShow = "WarningIdleShow";
    static constexpr std::string_view animHide = "WarningHide";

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
    UiText* txtWarningTitle = nullptr;
    UiText* txtWarning = nullptr;
    BossHpPanel* bossHpPanel = nullptr;
    UiImage* whiteBG = nullptr;
    GameObject* firstTapPanel = nullptr;
    HudHpBar* hpBar = nullptr;
    RunFeedback* feedback = nullptr;

    void OnStartWave(bool firstTime);
    void OnCoinChange();
    void OnTick();
    void OnEnemyKill();
    void OnLevelUp();
    // The banner names every living boss, so two that step in together share it.
    void OnBossEnter();
    void OnFirstTap();
    void OnClickPause();
    // Opens the pause screen, only while a day is being played and no other run screen is open.
    void PauseGame();
    void Warning(float timer);
    bool IsWarningRunning() const;

    void OnDisable() override;

protected:
    void BuildUI() override;
    void InitUI() override;
    void AfterHideAction() override;

private:
    void ShowBanner(std::string_view title, std::string_view text, float timer);
    Routine WarningRoutine(float timer);
    void ResetBanner();
    void Flash(UiImage& image, float alpha, float seconds);
    void BuildTopBar();
    void BuildLevelBar();
    void BuildBanner();
    void BuildBossPanel();
    void BuildFirstTapPanel();
    void BuildHpBar();
    GameObject* AddLevelUpIcon();

    RoutineHandle warningRoutine_;
    bool warningStarted_ = false;
    // Game time at which the banner starts to hide.
    double bannerHideAt_ = 0.0;
    Disposable bossEnter_;
    // Built only when a boss steps in.
    std::string bossNames_;
};
