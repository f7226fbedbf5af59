#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "screens/UIBase.h"

class DamageBreakdownView;
class GameObject;
class GridLayout;
class InventoryView;
class PopupInfoItem;
class RunHeader;
class StatsComponent;
class UiButton;

// The pause screen of a day: health, experience, coins, day and level; a tab with the owned weapons and
// items and a tab with the stats; sound, music and vibration switches and the display options; resume; and giving up the run,
// confirmed first, which ends the run once the screen has closed.
class UIPauseInGame : public UIBase {
public:
    GameObject* IconSoundOff = nullptr;
    GameObject* IconMusicOff = nullptr;
    GameObject* IconVibrationOff = nullptr;
    GameObject* popupConfirm = nullptr;
    RunHeader* header = nullptr;
    GameObject* statsPanel = nullptr;
    GameObject* itemPanel = nullptr;
    UiButton* itemTabButton = nullptr;
    UiButton* statsTabButton = nullptr;
    UiButton* damageTabButton = nullptr;
    GameObject* damagePanel = nullptr;
    DamageBreakdownView* damageView = nullptr;
    // The sound, music and vibration switches with their labels: the damage tab needs their room.
    std::vector<GameObject*> settingWidgets;
    PopupInfoItem* popupInfoItem = nullptr;
    InventoryView* inventory = nullptr;
    std::vector<StatsComponent*> lstStatsComponents;
    // The display options page, opened by "btnOptions".
    UIBase* optionsScreen = nullptr;

    void InitItem();
    void InitStats();
    void InitDamage();
    void InitSound();
    void ToggleSound();
    void ToggleMusic();
    void ToggVibration();
    void Continute();
    void GoHomeClicked();
    void OnReturnClicked();
    void OnQuitClicked();
    void ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned);
    void ShowInfoItem(const std::shared_ptr<Item>& item, bool owned);

    bool IsGivingUp() const { return giveUp; }

protected:
    void BuildUI() override;
    void InitUI() override;
    void AfterHideAction() override;

private:
    void BuildTabs();
    void BuildSettings();
    void BuildButtons();
    void BuildConfirm();
    GameObject* SettingButton(const char* name, const char* iconSprite, const std::string& label, float x,
                              std::function<void()> onClick);
    enum class Tab { Items, Stats, Damage };
    void BuildDamageTab();
    void SelectTab(Tab tab);

    bool giveUp = false;
};
